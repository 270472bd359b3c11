#include <gtest/gtest.h>

#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/storage/StoredSettingsService.h"
#include "player/PlayerManager.h"
#include "scenes/SceneCatalog.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A player who runs at the nearest hider that is not frozen, along the arena's paths.
Vec2 chase(Engine& engine, const GameController& director, const Vec3& player) {
    const GameObject* nearest = nullptr;
    float best = 1e9f;
    for (const Ref<GameObject>& hider : director.seekEnemies) {
        if (!hider) continue;
        const auto* ai = hider->getComponent<EnemyManager>();
        if (!ai || ai->is_freezed) continue;
        const float d = distance(hider->transform().position(), player);
        if (d < best) best = d, nearest = hider.get();
    }
    if (!nearest) return {};
    const NavPath path =
        engine.service<NavigationWorld>().CalculatePath(player, nearest->transform().position());
    const Vec3 next = path.corners.size() > 1 ? path.corners[1] : nearest->transform().position();
    const Vec2 flat{next.x - player.x, next.z - player.z};
    const float length = flat.length();
    return length > 1e-4f ? Vec2{flat.x / length, flat.y / length} : Vec2{};
}

// Plays a classic level in an arena with a chasing player; returns the seconds it took to
// win, or a negative number when the level was not won in time.
double secondsToWin(int arena, int level) {
    Engine engine(7);
    engine.service<StoredSettingsService>().SetInt("Levels", level);
    RegisterScenes(engine, SceneSetup{});
    engine.BootScene(0);
    for (int f = 0; f < 400 && engine.currentScene() != 1; ++f) engine.runFrame(kFrame);
    GameController& director = *GameController::instance();
    director.OnClickSeek();
    engine.runFrame(kFrame);
    director.StageSelect(arena);
    for (int f = 0; f < 600 && !director.game_started; ++f) engine.runFrame(kFrame);
    const double start = engine.time().time();
    const Transform& player = PlayerManager::instance()->transform();
    for (int f = 0; f < 150 * 60 && !director.newLevelComplete; ++f) {
        engine.input().setStickOverride(chase(engine, director, player.position()));
        engine.runFrame(kFrame);
    }
    return director.newLevelComplete ? engine.time().time() - start : -1;
}

// Hiders are slower than the player: in every arena the first level falls to a player who
// simply runs at the nearest hider, and within a minute.
TEST(ClassicPlay, AChasingPlayerCatchesEveryHiderOfTheFirstLevel) {
    for (int arena = 0; arena < 6; ++arena) {
        const double seconds = secondsToWin(arena, 1);
        EXPECT_GT(seconds, 0) << "arena " << arena << " not won";
        EXPECT_LT(seconds, 60) << "arena " << arena;
    }
}

}  // namespace
}  // namespace icetag
