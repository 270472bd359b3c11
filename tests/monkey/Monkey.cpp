// The monkey: the game in its window (under Xvfb on a machine without a screen), played by
// random taps, clicks, keys, stick moves and button presses at a fixed step, as fast as the
// machine draws, for a given span of game time. As it runs it checks that no stored value
// leaves its range, that the time scale does not stay away from 1 unless the game is paused,
// and that the player is never stranded: some button can be pressed, or a match is running,
// or a scene is loading. A quit (Escape on the home screen) starts the game again.
//   DISPLAY=:NN build/dev/tests/icetag_monkey [SECONDS] [SEED]     (default 600 s, seed 1)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/PressableButtons.h"
#include "match/GameController.h"
#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using namespace icetag;

constexpr double kStep = 1.0 / 60;
// Longer than any stretch that rightly shows no button: the knock-out lobby, the stage track
// and the countdown after it take some 27 s together.
constexpr double kStrandedSeconds = 45;
constexpr double kOffScaleSeconds = 30;

class Monkey {
  public:
    explicit Monkey(uint64_t seed) : random_(seed) {}

    void feed(Engine& engine, Input& input) {
        const Vec2 screen = input.screenSize();
        for (int id : liftNext_) input.endTouch(id);
        liftNext_.clear();
        if (mouseHeld_) {
            input.releaseMouse();
            mouseHeld_ = false;
        }
        for (const std::string& key : keysHeld_) input.releaseKey(key);
        keysHeld_.clear();

        switch (pick(40)) {
            case 0:
            case 1: {  // a tap anywhere
                const int id = ++touchIds_;
                input.addTouch(
                    {id, {uniform(0, screen.x), uniform(0, screen.y)}, TouchPhase::Began});
                liftNext_.push_back(id);
                break;
            }
            case 2: {  // a click anywhere
                input.setMousePosition({uniform(0, screen.x), uniform(0, screen.y)});
                input.pressMouse();
                mouseHeld_ = true;
                break;
            }
            case 3: {  // a key
                // Escape quits from the home screen: rarer, or the monkey mostly restarts.
                static const char* const keys[] = {"Space", "F11",    "Return", "W",     "Space",
                                                   "F11",   "Return", "W",      "Space", "Escape"};
                const std::string key = keys[pick(10)];
                input.pressKey(key);
                keysHeld_.push_back(key);
                break;
            }
            case 4:
            case 5: {  // a button a player could press now
                std::vector<Button*> buttons = everyPressableButton(engine);
                if (!buttons.empty()) buttons[pick(static_cast<int>(buttons.size()))]->Click();
                break;
            }
            case 6:
            case 7:
            case 8:
                stick_ = {uniform(-1, 1), uniform(-1, 1)};
                break;
            case 9:
                stick_ = {};
                break;
            default:
                break;
        }
        input.setStickOverride(stick_);
    }

    static std::vector<Button*> everyPressableButton(Engine& engine) {
        std::vector<Button*> out;
        for (Button* b : engine.FindObjectsOfType<Button>())
            for (const Button::Binding& binding : b->bindings()) {
                const auto reachable = PressableButtons(engine, binding.operation);
                if (std::find(reachable.begin(), reachable.end(), b) != reachable.end()) {
                    out.push_back(b);
                    break;
                }
            }
        return out;
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random_);
    }

    std::mt19937_64 random_;
    std::vector<int> liftNext_;
    std::vector<std::string> keysHeld_;
    bool mouseHeld_ = false;
    int touchIds_ = 0;
    Vec2 stick_;
};

struct Watch {
    double lastWayOut = 0;
    double lastScaleOne = 0;
    int violations = 0;

    void fail(double t, const char* what) {
        ++violations;
        std::fprintf(stderr, "monkey: at %.1f s: %s\n", t, what);
    }

    // What the screen holds, to tell where a player was stuck.
    static void describe(Engine& engine) {
        std::fprintf(stderr, "  scene %d; canvases shown:", engine.currentScene());
        for (Canvas* c : engine.FindObjectsOfType<Canvas>())
            if (c->enabled()) std::fprintf(stderr, " %s", c->gameObject().name().c_str());
        std::fprintf(stderr, "\n  labels shown:");
        for (Text* t : engine.FindObjectsOfType<Text>())
            if (!t->text().empty()) std::fprintf(stderr, " [%s]", t->text().c_str());
        std::fprintf(stderr, "\n  buttons in the scene, and whether they are reachable:\n");
        for (Button* b : engine.FindObjectsOfType<Button>())
            std::fprintf(stderr, "    %s%s\n", b->gameObject().name().c_str(),
                         b->reachable() ? " (reachable, but covered)" : "");
    }

    void check(Engine& engine, double t) {
        const StoredProgress progress(engine);
        for (const StoredKey& key :
             {StoredKeys::TotalCoins, StoredKeys::UserVictories, StoredKeys::Levels,
              StoredKeys::MusicVolume, StoredKeys::SoundVolume})
            if (progress.has(key)) {
                const int v = progress.GetInt(key.name);
                if (v < key.lowest || v > key.highest) fail(t, "a stored value out of range");
            }

        const GameController* director = GameController::instance();
        const bool matchRunning = director && director->game_started;
        const bool anyButton = !Monkey::everyPressableButton(engine).empty();
        if (matchRunning || anyButton || engine.sceneLoadPending()) lastWayOut = t;
        if (t - lastWayOut > kStrandedSeconds) {
            fail(t, "stranded: no button to press and no match running");
            describe(engine);
            lastWayOut = t;
        }
        const bool paused = !PressableButtons(engine, "OnClickResume").empty();
        if (engine.time().timeScale() == 1 || paused) lastScaleOne = t;
        if (t - lastScaleOne > kOffScaleSeconds) {
            fail(t, "the time scale stayed away from 1 outside a pause");
            lastScaleOne = t;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("icetag-monkey-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);

    Monkey monkey(seed);
    Watch watch;
    double played = 0;
    int starts = 0;
    while (played < seconds) {
        AppOptions options;
        options.seed = seed + static_cast<uint64_t>(starts);
        options.dataDir = dataDir.string();
        options.fps = 60;
        options.fpsGiven = true;
        GameRunner runner(options);
        if (runner.prepare() != 0) return 2;
        ++starts;
        Engine& engine = runner.engine();
        engine.setInputFeeder([&](Input& input) { monkey.feed(engine, input); });
        const double offset = played;
        watch.lastWayOut = watch.lastScaleOne = offset;
        while (!engine.quitRequested() && played < seconds) {
            engine.runFrame(kStep);
            played = offset + engine.time().unscaledTime();
            if (engine.time().frameCount() % 10 == 0) watch.check(engine, played);
        }
    }
    std::filesystem::remove_all(dataDir);
    std::printf("monkey: %.0f s of game time, %d start(s), %d violation(s)\n", played, starts,
                watch.violations);
    return watch.violations == 0 ? 0 : 1;
}
