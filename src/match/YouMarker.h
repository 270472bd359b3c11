#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Camera;
class MatchDirector;
class MenuManager;
class UiElement;

// "YOU" over the player's head through a knock-out run, in the lobby, the stages and on the
// falling players' platforms, where the player stands among up to nineteen others. It sits on
// a canvas of its own under the match's counters and controls, which stay on top of it.
class YouMarker : public Component {
  public:
    // Above the head, in metres from the character's feet.
    static constexpr float kHeadroom = 1.95f;

    Ref<MatchDirector> director;
    Ref<MenuManager> menu;
    Ref<GameObject> player;
    // The label (and anything under it) that follows the player.
    Ref<UiElement> label;

    void LateUpdate() override;
    bool shown() const;

  private:
    bool wanted() const;
    // Where over the shown character's head the label goes, in screen pixels from the bottom
    // left; none while that head is off the screen.
    std::optional<Vec3> headOnScreen(const Camera& camera, Vec2 screen) const;
};

}  // namespace icetag
