#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "combat/EnemyManager.h"
#include "match/GameController.h"
#include "match/HudCoinCounter.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Decal.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"
#include "player/PlayerManager.h"
#include "support/SteppedGame.h"
#include "support/WindowDisplayTest.h"
#include "support/WindowPng.h"

namespace icetag {
namespace {

using testing::LoadPng;
using testing::SteppedGame;
using WindowObstacles = testing::WindowDisplayTest<214>;

// The window build of a classic level in `arena`, stepped here, and the arena's objects.
class ObstacleShow {
  public:
    // The callback holds this and reads stick whenever it is called, so a test can steer mid-run.
    // A copied ObstacleShow would still follow the first object's stick.
    ObstacleShow(const std::string& dataDir, int arena)
        : arena_(arena),
          game_(options(dataDir), script(arena), [this](Engine&) { return stick; }) {}

    // The second argument of runUntil is a time limit, so scriptDone() is asked again afterwards
    // to tell a finished script from one that ran out of time.
    bool ready() {
        if (game_.prepared() != 0 || !game_.window()) return false;
        game_.runUntil([this] { return game_.scriptDone(); }, 30);
        return game_.scriptDone();
    }
    Engine& engine() { return game_.engine(); }
    WindowService& window() { return *game_.window(); }
    // The condition never holds, so only the limit ends the run. The limit is a point on the
    // unscaled clock, not a length: at 12.0, runSeconds(0.5) passes 12.5.
    void runSeconds(double seconds) {
        const double until = engine().time().unscaledTime() + seconds;
        game_.runUntil([] { return false; }, until);
    }
    GameObject& object(const std::string& name) {
        GameObject& arena = *engine().Find("arena_" + std::to_string(arena_));
        // Obstacles are searched before coins, and a group the arena lacks is skipped. An unknown
        // name throws, so callers get a reference without a null check.
        for (const char* group : {"obstacles", "coins"})
            if (GameObject* g = arena.findChild(group))
                if (GameObject* o = g->findChild(name)) return *o;
        throw std::runtime_error("no " + name);
    }
    Transform& player() { return PlayerManager::instance()->transform(); }
    // Saves the window's picture, keeps it when asked to, and returns it.
    RgbaImage shot(const std::string& path) {
        EXPECT_TRUE(game_.window()->saveScreenshot(path)) << path;
        testing::KeepScreenshot(path);
        RgbaImage image = LoadPng(path);
        // A blank or nearly uniform frame has few colours and fails here, though the test carries
        // on with the image.
        EXPECT_GE(image.distinctColours(), 24) << path;
        return image;
    }

    Vec2 stick;

  private:
    static AppOptions options(const std::string& dataDir) {
        // Stored before the game exists, because the constructor calls options() to build the
        // argument for game_.
        StoredSettings(dataDir).SetInt("Classic Tut Played", 1);
        AppOptions o;
        o.headless = false;
        o.seed = 3;
        o.dataDir = dataDir;
        o.offline = true;  // no interstitial holds game time under the obstacles
        return o;
    }
    // Into the arena, and a moment of play after "GO" (the hiders' first ice balls come later).
    static std::string script(int arena) {
        return "wait 5\npress OnClickSeek\nframes 1\npress StageSelect " + std::to_string(arena) +
               "\nwait 4.2\n";
    }

    int arena_;
    SteppedGame game_;
};

TEST_F(WindowObstacles, MudLeavesPrintsAndAJumpPadThrowsAnAi) {
    ObstacleShow show(dir.file("d"), 0);
    ASSERT_TRUE(show.ready());
    const Vec3 mud = show.object("mud_0").transform().position();
    // Onto the mud near its edge and on out of it: the prints go on for 2 s after the contact.
    show.player().setPosition({mud.x + 1.2f, 0, mud.z});
    show.stick = {1, 0};
    show.runSeconds(0.5);
    show.shot(dir.file("mud-1.png"));
    show.runSeconds(1.3);
    // Counted 1.8 s after the player was set down (0.5 + 1.3). The comparison adds 1 for a decal
    // of that name and 0 for another.
    int prints = 0;
    for (Decal* d : show.engine().FindObjectsOfType<Decal>())
        prints += d->gameObject().name() == "MudFootPrint";
    EXPECT_GE(prints, 3);
    show.shot(dir.file("mud-2.png"));
    // Without this the player would run on from the spot beside the pad where it is placed next.
    show.stick = {};

    GameObject& pad = show.object("jump_pad_0");
    const Vec3 padAt = pad.transform().position();
    show.player().setPosition(padAt + Vec3{4, 0, 2.5f});
    show.player().setRotation(Quat::lookRotation({-1, 0, 0}));
    EnemyManager& hider = *show.engine().FindObjectOfType<EnemyManager>();
    hider.transform().setPosition(padAt + Vec3{0, 0, -0.5f});
    show.runSeconds(0.2);
    // The pictures fall 0.2, 0.5 and 1.2 s after the hider is put on the pad; its height is
    // checked at 0.5 s.
    const auto launch = show.shot(dir.file("jump-pad-1.png"));
    show.runSeconds(0.3);
    EXPECT_GT(hider.transform().position().y, 0.8f) << "in the air";
    const auto flight = show.shot(dir.file("jump-pad-2.png"));
    EXPECT_GT(testing::DifferingPixels(launch, flight), 2000);
    show.runSeconds(0.7);
    show.shot(dir.file("jump-pad-3.png"));
}

TEST_F(WindowObstacles, APortalMovesThePlayerToTheOtherEnd) {
    ObstacleShow show(dir.file("d"), 5);
    ASSERT_TRUE(show.ready());
    const Vec3 portal = show.object("portal_0_a").transform().position();
    const Vec3 exit = show.object("portal_0_b_exit").transform().position();
    // The start lies 2.5 along both x and z from the portal, about 3.5 away, and the diagonal
    // stick of length 1 leads straight back to it.
    show.player().setPosition(portal + Vec3{2.5f, 0, 2.5f});
    show.stick = {-0.707f, -0.707f};
    show.runSeconds(0.3);
    show.shot(dir.file("portal-1.png"));
    show.runSeconds(0.8);
    show.stick = {};
    // The player keeps running after coming out, until 1.1 s have passed in all, hence a radius
    // rather than an exact spot.
    EXPECT_LT(distance(show.player().position(), exit), 2.5f) << "came out at the far end";
    show.runSeconds(0.2);
    show.shot(dir.file("portal-2.png"));
}

// The moon maze's blinking gate, shut while the level starts and open 8 s after it was shown:
// its glowing field goes and the posts stay.
TEST_F(WindowObstacles, TheBlinkingGateShowsItsFieldOnlyWhileShut) {
    ObstacleShow show(dir.file("d"), 5);
    ASSERT_TRUE(show.ready());
    GameObject& gate = show.object("blinking_obstacle_0");
    const NavMeshObstacle& obstacle = *gate.getComponent<NavMeshObstacle>();
    show.player().setPosition(gate.transform().position() + Vec3{1.5f, -0.6f, -3.5f});
    show.runSeconds(0.2);
    // Were the gate open already, the loop below would end at once and both pictures would show it
    // open.
    ASSERT_TRUE(obstacle.isActiveAndEnabled());
    const auto shut = show.shot(dir.file("gate-shut.png"));
    // Polls for at most 120 steps of 0.05 s, 6 s in all, and stops at the first step that finds
    // the gate open.
    for (int step = 0; step < 120 && obstacle.isActiveAndEnabled(); ++step) show.runSeconds(0.05);
    EXPECT_FALSE(obstacle.isActiveAndEnabled()) << "open 8 s after it was shown";
    show.runSeconds(0.1);
    const auto open = show.shot(dir.file("gate-open.png"));
    EXPECT_GT(testing::DifferingPixels(shut, open), 1000) << "the field is gone";
}

// The player runs over a coin: the counter over the match pays in and pops, beside the other
// counters, in a landscape and in a portrait window.
TEST_F(WindowObstacles, ACoinPaysIntoTheMatchCounterWhichPops) {
    struct Shape {
        const char* name;
        int width, height;
    };
    // The name goes into the data folder and the picture files, so the portrait run neither starts
    // from the landscape run's saved data nor overwrites its pictures.
    for (const Shape shape : {Shape{"", 1280, 720}, Shape{"-portrait", 405, 720}}) {
        SCOPED_TRACE(shape.width);
        ObstacleShow show(dir.file(std::string("d") + shape.name), 0);
        ASSERT_TRUE(show.ready());
        SDL_SetWindowSize(show.window().window().handle(), shape.width, shape.height);
        HudCoinCounter& counter = *show.engine().FindObjectOfType<HudCoinCounter>();
        const std::string before = counter.label->text();
        const Vec3 coin = show.object("coin_0").transform().position();
        show.player().setPosition({coin.x + 2.0f, 0, coin.z});
        show.stick = {-1, 0};
        // Stopping within 0.05 s of the text changing, or after 2 s without a change, lets
        // popping() be asked while the pop is still running.
        for (int step = 0; step < 40 && counter.label->text() == before; ++step)
            show.runSeconds(0.05);
        show.stick = {};
        // The label has to hold a plain number for stoi: "12" before means "13" is expected, so
        // exactly one coin is paid.
        EXPECT_EQ(counter.label->text(), std::to_string(std::stoi(before) + 1));
        EXPECT_TRUE(counter.popping());
        show.runSeconds(0.1);
        const auto pop = show.shot(dir.file(std::string("coin-pop") + shape.name + ".png"));
        EXPECT_EQ(pop.width, shape.width);
        show.runSeconds(0.5);
        const auto after = show.shot(dir.file(std::string("coin-paid") + shape.name + ".png"));
        EXPECT_GT(testing::DifferingPixels(pop, after), 200) << "the pop shows";
    }
}

}  // namespace
}  // namespace icetag
