#include "app/BotSight.h"

#include "app/PressableButtons.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyTurn.h"
#include "combat/IceAttack.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "rules/TutorialScenes.h"
#include "scenes/SceneTags.h"
#include "services/AdsManager.h"
#include "tutorial/TutPaths.h"

namespace icetag {

namespace {
// A turn closer than this is where the player stands already.
constexpr float kTurnReached = 0.4f;
}  // namespace

Button* BotSight::button(std::string_view operation) const {
    auto all = buttons(operation);
    return all.empty() ? nullptr : all.front();
}

Button* BotSight::button(std::string_view operation, const OpArg& argument) const {
    for (Button* b : buttons(operation))
        for (const Button::Binding& binding : b->bindings())
            if (binding.operation == operation && binding.argument == argument) return b;
    return nullptr;
}

std::vector<Button*> BotSight::buttons(std::string_view operation) const {
    return PressableButtons(engine_, operation);
}

std::optional<std::string> BotSight::label(std::string_view object) const {
    GameObject* o = engine_.Find(object);
    if (!o) return std::nullopt;
    const Text* text = o->getComponent<Text>();
    if (!text || !text->visible()) return std::nullopt;
    return text->text();
}

bool BotSight::shown(std::string_view object) const { return engine_.Find(object) != nullptr; }

bool BotSight::adCoverUp() const {
    const AdsManager* ads = AdsManager::instance();
    return ads && ads->loadingAd && ads->loadingAd->enabled();
}

std::optional<BotSight::Character> BotSight::player() const {
    const PlayerManager* p = PlayerManager::instance();
    if (!p || !p->gameObject().activeInHierarchy()) return std::nullopt;
    return Character{p->transform().position(), p->is_freezed};
}

std::vector<BotSight::Character> BotSight::hiders() const {
    std::vector<Character> out;
    for (const EnemyManager* hider : engine_.FindObjectsOfType<EnemyManager>())
        if (!hider->gameObject().getComponent<EnemyTurn>())
            out.push_back({hider->transform().position(), hider->is_freezed});
    return out;
}

std::optional<BotSight::Character> BotSight::seeker() const {
    const EnemyTurn* seeker = engine_.FindObjectOfType<EnemyTurn>();
    if (!seeker || !seeker->gameObject().activeInHierarchy()) return std::nullopt;
    return Character{seeker->transform().position(), false};
}

std::vector<BotSight::Character> BotSight::opponents() const {
    std::vector<Character> out;
    for (const IceAttack* character : engine_.FindObjectsOfType<IceAttack>())
        if (!character->isPlayer)
            out.push_back({character->transform().position(), character->isFreezed});
    return out;
}

std::vector<Vec3> BotSight::pickups() const {
    std::vector<Vec3> out;
    for (const GameObject* pickup : engine_.FindGameObjectsWithTag(SceneTags::PickUp))
        out.push_back(pickup->transform().position());
    return out;
}

std::optional<BotSight::GuideLine> BotSight::guideLine() const {
    const TutPaths* paths = engine_.FindObjectOfType<TutPaths>();
    if (!paths || !paths->target || !paths->lineRenderer || !paths->lineRenderer->enabled())
        return std::nullopt;
    if (paths->lineRenderer->positions.size() < 2) return std::nullopt;
    return GuideLine{paths->transform().position(), paths->lineRenderer->positions};
}

int BotSight::tutorial() const {
    const int scene = engine_.currentScene();
    return scene == TutorialScenes::kClassic || scene == TutorialScenes::kKnockOut ? scene : 0;
}

std::string BotSight::caption(const Button& button) {
    if (!button.label.empty()) return button.label;
    if (const GameObject* child = button.gameObject().findChild("caption"))
        if (const Text* text = child->getComponent<Text>()) return text->text();
    return button.gameObject().name();
}

Vec3 BotSight::nextTurnTowards(const Vec3& from, const Vec3& to) const {
    const auto* nav = engine_.findService<NavigationWorld>();
    if (!nav) return to;
    const NavPath path = nav->CalculatePath(from, to);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3& corner = path.corners[i];
        if (Vec2{corner.x - from.x, corner.z - from.z}.length() > kTurnReached) return corner;
    }
    return to;
}

}  // namespace icetag
