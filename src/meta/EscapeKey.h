#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Button;
class QuitConfirm;

// The desktop's Escape key: one step back from where the player is. It presses the first of
// `steps` that a player could press now (closing a panel, resuming a paused match, pausing a
// running one, leaving the arena list), and only when none is there and `home` shows asks
// whether to quit (`confirm`), or quits at once where no question is set.
// While an ad is up the key is the ad's: it closes it. The back key of a phone keeps its own
// meaning (Quit).
class EscapeKey : public Component {
  public:
    // In order of precedence; a control under a panel in front does not count.
    std::vector<Ref<Button>> steps;
    Ref<GameObject> home;
    Ref<QuitConfirm> confirm;

    void Update() override;
};

}  // namespace icetag
