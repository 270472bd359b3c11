#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class MatchDirector;

// A throw pressed with no ball in hand, by the attack button, its key or its mouse button: a
// dull knock and "NO ICE!" shaking over the button for a moment, so the press is not simply
// lost.
class EmptyThrowAnswer : public Component {
  public:
    static constexpr double kShownSeconds = 0.9;
    static constexpr float kShakePixels = 10;
    static constexpr float kShakePerSecond = 40;

    Ref<MatchDirector> director;
    Ref<GameObject> attackButton;
    Ref<GameObject> answer;

    void Update() override;
    const OperationTable& operations() const override;

    // Bound to the attack button after the throw itself.
    void OnThrowPressed();
    int answers() const { return answers_; }

  private:
    bool emptyHanded() const;
    void give();

    double shownUntil_ = -1;
    float restX_ = 0;
    bool restKnown_ = false;
    int answers_ = 0;
};

}  // namespace icetag
