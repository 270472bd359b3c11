#include "match/YouMarker.h"

#include <optional>

#include "meta/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiLayout.h"
#include "rules/MatchDirector.h"

namespace icetag {

bool YouMarker::wanted() const {
    if (!director || director->state().game_state != MatchState::GameState::KnockOut) return false;
    // The results show the player alone.
    return !menu || !menu->levelCompleted;
}

std::optional<Vec3> YouMarker::headOnScreen(const Camera& camera, Vec2 screen) const {
    // In the lobby the menu shows its own character while the playing one waits out of view.
    for (const GameObject* who : {player.get(), menu ? menu->player.get() : nullptr}) {
        if (!who || !who->activeInHierarchy()) continue;
        const Vec3 at =
            camera.WorldToScreenPoint(who->transform().position() + Vec3{0, kHeadroom, 0}, screen);
        if (at.z > 0 && at.x >= 0 && at.x <= screen.x && at.y >= 0 && at.y <= screen.y) return at;
    }
    return std::nullopt;
}

bool YouMarker::shown() const { return label && label->gameObject().activeSelf(); }

void YouMarker::LateUpdate() {
    if (!label) return;
    GameObject& object = label->gameObject();
    const Vec2 screen = engine().input().screenSize();
    const Camera* camera = Camera::current(engine());
    const Canvas* canvas = label->canvas();
    std::optional<Vec3> at;
    if (wanted() && camera && canvas && screen.x > 0 && screen.y > 0)
        at = headOnScreen(*camera, screen);
    const float scale = canvas ? UiLayout::scaleFactor(*canvas, screen) : 0;
    const bool show = at && scale > 0;
    if (show) {
        // Centred over the head, its lower edge on it.
        RectLayout place =
            RectLayout::anchored({0, 0}, {at->x / scale, at->y / scale}, label->rect.size);
        place.pivot = {0.5f, 0};
        place.coversWholeScreen = true;
        label->rect = place;
    }
    if (object.activeSelf() != show) object.SetActive(show);
}

}  // namespace icetag
