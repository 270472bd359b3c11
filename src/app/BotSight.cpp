#include "app/BotSight.h"

#include <algorithm>
#include <cmath>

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
#include "player/SimpleRotator.h"
#include "rules/TutorialScenes.h"
#include "scenes/SceneTags.h"
#include "services/AdsManager.h"
#include "tutorial/TutPaths.h"

namespace icetag {

namespace {
// A turn closer than this is where the player stands already.
constexpr float kTurnReached = 0.4f;
// Room kept between a character and a turning arm's reach.
constexpr float kSweepClearance = 0.8f;
// A way round a sweep goes by one of these points around it: this far outside its reach, in
// eight directions.
constexpr float kDetourRings[] = {2.5f, 6};
constexpr int kDetourDirections = 8;
// A detour point must lie this close to the walkable floor.
constexpr float kDetourSnap = 1.5f;

float flatDistance(const Vec3& a, const Vec3& b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

// The floor distance from `p` to the segment from `a` to `b`.
float flatDistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec2 ab{b.x - a.x, b.z - a.z};
    const Vec2 ap{p.x - a.x, p.z - a.z};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
    return Vec2{ap.x - ab.x * t, ap.y - ab.y * t}.length();
}

bool crosses(const std::vector<Vec3>& corners, const BotSight::Sweeper& sweep) {
    for (size_t i = 1; i < corners.size(); ++i)
        if (flatDistanceToSegment(sweep.centre, corners[i - 1], corners[i]) <
            sweep.reach + kSweepClearance)
            return true;
    return false;
}

float lengthOf(const std::vector<Vec3>& corners) {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
    return sum;
}
}  // namespace

Button* BotSight::button(std::string_view operation) const {
    auto all = buttons(operation);
    return all.empty() ? nullptr : all.front();
}

// A button can carry several bindings, so the operation and the argument must match within one
// binding. A button bound to A with 1 and B with 2 is no match for A with 2.
Button* BotSight::button(std::string_view operation, const OpArg& argument) const {
    for (Button* b : buttons(operation))
        for (const Button::Binding& binding : b->bindings())
            if (binding.operation == operation && binding.argument == argument) return b;
    return nullptr;
}

std::vector<Button*> BotSight::buttons(std::string_view operation) const {
    return PressableButtons(engine_, operation);
}

// A missing object, an object without Text and a hidden Text all give nullopt. A visible but empty
// label gives an empty string instead.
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

// The player's character can carry an IceAttack too, hence the isPlayer filter.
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
    // Fewer than two points make no line, so the guide counts as not drawn.
    if (paths->lineRenderer->positions.size() < 2) return std::nullopt;
    return GuideLine{paths->transform().position(), paths->lineRenderer->positions};
}

int BotSight::tutorial() const {
    const int scene = engine_.currentScene();
    return scene == TutorialScenes::kClassic || scene == TutorialScenes::kKnockOut ? scene : 0;
}

// Falls back in order: the button's own label, the Text on its "caption" child, then the object's
// name.
std::string BotSight::caption(const Button& button) {
    if (!button.label.empty()) return button.label;
    if (const GameObject* child = button.gameObject().findChild("caption"))
        if (const Text* text = child->getComponent<Text>()) return text->text();
    return button.gameObject().name();
}

std::vector<BotSight::Sweeper> BotSight::sweepers() const {
    std::vector<Sweeper> out;
    for (const SimpleRotator* rotator : engine_.FindObjectsOfType<SimpleRotator>()) {
        const GameObject& o = rotator->gameObject();
        const GameObject* arm = o.findChild("arm");
        if (!arm || !o.CompareTag(SceneTags::Physics)) continue;
        const Vec3 size = arm->transform().lossyScale();
        out.push_back({o.transform().position(), std::max(size.x, size.z) / 2});
    }
    return out;
}

std::vector<Vec3> BotSight::routeTowards(const Vec3& from, const Vec3& to) const {
    const auto* nav = engine_.findService<NavigationWorld>();
    if (!nav) return {from, to};
    const NavPath direct = nav->CalculatePath(from, to);
    if (direct.status == NavPathStatus::Invalid || direct.corners.empty()) return {from, to};
    // Sweeps to keep out of: not one the player stands in or runs to.
    std::vector<Sweeper> avoided;
    for (const Sweeper& sweep : sweepers()) {
        const float room = sweep.reach + kSweepClearance;
        if (flatDistance(from, sweep.centre) >= room && flatDistance(to, sweep.centre) >= room)
            avoided.push_back(sweep);
    }
    const auto clear = [&](const std::vector<Vec3>& corners) {
        return std::none_of(avoided.begin(), avoided.end(),
                            [&](const Sweeper& sweep) { return crosses(corners, sweep); });
    };
    if (clear(direct.corners)) return direct.corners;

    std::vector<Vec3> best;
    float bestLength = 0;
    for (const Sweeper& sweep : avoided) {
        if (!crosses(direct.corners, sweep)) continue;
        for (const float ring : kDetourRings)
            for (int k = 0; k < kDetourDirections; ++k) {
                const double angle = 2 * M_PI * k / kDetourDirections;
                const float radius = sweep.reach + kSweepClearance + ring;
                const Vec3 aside =
                    sweep.centre + Vec3{radius * static_cast<float>(std::cos(angle)), 0,
                                        radius * static_cast<float>(std::sin(angle))};
                const std::optional<Vec3> via = nav->SamplePosition(aside, kDetourSnap);
                if (!via) continue;
                const NavPath first = nav->CalculatePath(from, *via);
                const NavPath second = nav->CalculatePath(*via, to);
                if (first.status != NavPathStatus::Complete ||
                    second.status != NavPathStatus::Complete || second.corners.empty())
                    continue;
                std::vector<Vec3> route = first.corners;
                route.insert(route.end(), second.corners.begin() + 1, second.corners.end());
                const float length = lengthOf(route);
                if (clear(route) && (best.empty() || length < bestLength)) {
                    best = std::move(route);
                    bestLength = length;
                }
            }
    }
    // No way round: through it, as a player with no choice would.
    return best.empty() ? direct.corners : best;
}

Vec3 BotSight::nextTurnTowards(const Vec3& from, const Vec3& to) const {
    const std::vector<Vec3> route = routeTowards(from, to);
    for (size_t i = 1; i < route.size(); ++i)
        if (flatDistance(route[i], from) > kTurnReached) return route[i];
    return to;
}

}  // namespace icetag
