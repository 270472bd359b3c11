#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"
#include "support/RunGame.h"
#include "support/Steering.h"
#include "support/TempDir.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using nlohmann::json;
using testing::PlaySteered;
using testing::ReadTraceFile;
using testing::ReadTutorialHints;
using testing::RunGame;
using testing::TempDir;
using testing::TextsOf;
using testing::Traced;
using testing::TraceEvents;

constexpr uint64_t kSeed = 3;
// From the splash to the home screen's buttons.
constexpr const char* kToHome = "wait 5\n";

struct Played {
    int exitCode = -1;
    std::string output;
    TraceEvents trace;

    std::vector<int> stored(const std::string& key) const {
        std::vector<int> out;
        for (const json& e : trace)
            if (e["ev"] == "store" && e["key"] == key) out.push_back(e["value"]);
        return out;
    }
    std::vector<int> scenes() const { return Traced<int>(trace, "scene", "index"); }
    std::vector<int> hints() const { return Traced<int>(trace, "hint", "panel"); }
    std::vector<std::string> counts() const {
        std::vector<std::string> out;
        for (const auto& [text, t] : TextsOf(trace, "totalFreezedText")) out.push_back(text);
        return out;
    }
    // The trace time of the first event of this kind and field value.
    double when(const std::string& kind, const char* field, const json& value) const {
        for (const json& e : trace)
            if (e["ev"] == kind && e[field] == value) return e["t"];
        return -1;
    }
    int winSounds() const {
        int n = 0;
        for (const json& e : trace)
            n += e["ev"] == "music" && e["source"] == "winClip" && e["action"] == "play";
        return n;
    }
};

class TutorialEndToEnd : public ::testing::Test {
  protected:
    std::string dataDir(const std::string& name, std::vector<std::pair<const char*, int>> stored) {
        const std::string path = dir.file(name);
        StoredSettings settings(path);
        for (const auto& [key, value] : stored) settings.SetInt(key, value);
        return path;
    }

    Played play(const std::string& script, const std::string& data) {
        const std::string name = "run" + std::to_string(++runs_);
        const std::string file = dir.write(name + ".txt", script);
        Played p;
        auto run = RunGame("--headless --offline --seed " + std::to_string(kSeed) + " --script " +
                           file + " --data-dir " + data + " --trace " + dir.file(name + ".jsonl"));
        p.exitCode = run.exitCode;
        p.output = run.output;
        p.trace = ReadTraceFile(dir.file(name + ".jsonl"));
        return p;
    }

    // Plays the tutorial that `prefix` opens by reading its hints and following its line,
    // until the main scene is back (within 600 s of the start, the prefix included).
    std::string steered(const std::string& prefix, int tutorialScene,
                        std::vector<std::pair<const char*, int>> stored) {
        bool inTutorial = false;
        const auto run = PlaySteered(
            prefix, kSeed, dataDir("plan" + std::to_string(++runs_), stored), ReadTutorialHints(),
            [&](Engine& engine) {
                if (engine.currentScene() == tutorialScene) inTutorial = true;
                return inTutorial && engine.currentScene() == 1;
            },
            600);
        EXPECT_TRUE(run.done) << "the steered player did not finish the tutorial";
        return run.script;
    }

    TempDir dir;

  private:
    int runs_ = 0;
};

TEST_F(TutorialEndToEnd, AFirstClassicPressTeachesFreezingAndThenLeadsToTheArenas) {
    const std::string script = steered(std::string(kToHome) + "press OnClickSeek\n", 2, {});
    const Played p = play(script +
                              "wait 2\npress OnClickSeek\nframes 1\npress StageSelect 0\n"
                              "wait 1\n",
                          dataDir("d", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output;

    EXPECT_EQ(p.scenes(), (std::vector<int>{0, 1, 2, 1}));
    // Panel 2 belongs to the step that sends the friend off; the last one ends the tutorial.
    EXPECT_EQ(p.hints(), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
    // Frozen, freed by its friend, then both frozen.
    EXPECT_EQ(p.counts(), (std::vector<std::string>{"0", "1", "0", "1", "2"}));
    EXPECT_EQ(p.stored("Classic Tut Played"), std::vector<int>{1});
    EXPECT_EQ(p.winSounds(), 1);
    const double finalPanel = p.when("hint", "panel", 9);
    const double home = p.trace[0]["t"].get<double>() + [&] {
        double last = 0;
        for (const json& e : p.trace)
            if (e["ev"] == "scene" && e["index"] == 1) last = e["t"];
        return last;
    }();
    // Two seconds on the last panel, then the loading cover's 0.4 s.
    EXPECT_NEAR(home - finalPanel, 2.4, 0.1);
    // The second classic press goes to the arena list, and a level counts down.
    EXPECT_FALSE(TextsOf(p.trace, "count_down_text").empty());
}

// SKIP ends the classic tutorial on a last panel that says it was skipped, not on praise.
TEST_F(TutorialEndToEnd, ASkippedClassicTutorialSaysSoOnItsLastPanel) {
    const Played p = play(std::string(kToHome) +
                              "press OnClickSeek\nwait 2\n"
                              "press OnCompleteTutorial\nwait 1\n",
                          dataDir("skip", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output;
    const auto texts = TextsOf(p.trace, "tutText_9");
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().first.find("SKIPPED"), std::string::npos) << texts.back().first;
    EXPECT_EQ(p.stored("Classic Tut Played"), std::vector<int>{1});
}

TEST_F(TutorialEndToEnd, TheKnockOutTutorialFromHomePaysItsRewardOnce) {
    const std::vector<std::pair<const char*, int>> veteran = {{"Classic Tut Played", 1},
                                                              {"Total Coins", 120}};
    const std::string open =
        std::string(kToHome) + "press OnClickTutorials\nframes 1\npress OnClickMulTut\n";
    const std::string script = steered(open, 3, veteran);
    const std::string data = dataDir("d", veteran);
    const Played first = play(script + "wait 1\n", data);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    EXPECT_EQ(first.scenes(), (std::vector<int>{0, 1, 3, 1}));
    EXPECT_EQ(first.hints(),
              (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 9, 11, 12, 13, 15, 16, 17, 18, 19}));
    // Frozen at the start, freed, then two frozen by one ball.
    EXPECT_EQ(first.counts(), (std::vector<std::string>{"0", "1", "0", "1", "2"}));
    // The tutorial's coin pays 1 like any coin, then the reward 5000.
    EXPECT_EQ(first.stored("Total Coins"), (std::vector<int>{121, 5121}));
    EXPECT_EQ(first.stored("Mul Tut Reward"), std::vector<int>{1});
    EXPECT_EQ(first.winSounds(), 1);

    // The same tutorial again on the same device: the same lesson, no second reward.
    const Played again = play(script + "wait 1\n", data);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.hints(), first.hints());
    EXPECT_EQ(again.stored("Total Coins"), std::vector<int>{5122}) << "only the coin";
    EXPECT_TRUE(again.stored("Mul Tut Reward").empty());
    EXPECT_EQ(again.scenes(), (std::vector<int>{0, 1, 3, 1}));
}

TEST_F(TutorialEndToEnd, AFirstRunGoesThroughBothTutorialsAndAlwaysFindsItsWayHome) {
    // The classic tutorial, the first level, the shop's first-run step, the knock-out tutorial.
    std::string script = steered(std::string(kToHome) + "press OnClickSeek\n", 2, {});
    const auto level = testing::SteerClassicLevel(
        script + "wait 2\npress OnClickSeek\nframes 1\npress StageSelect 0\n", kSeed,
        dataDir("level", {}), 400);
    ASSERT_TRUE(level.done) << "the steering did not win level 1";
    script = steered(level.script +
                         "wait 6\npress OnLevelComplete\nwait 3\npress OnClickCharacterSelection\n"
                         "wait 1\npress OnClickBuy\n",
                     3, {});
    const Played p = play(script + "wait 2\n", dataDir("d", {}));
    ASSERT_EQ(p.exitCode, 0) << p.output;

    EXPECT_EQ(p.scenes(), (std::vector<int>{0, 1, 2, 1, 1, 3, 1}));
    EXPECT_EQ(p.stored("Classic Tut Played").front(), 1);
    EXPECT_EQ(p.stored("Customization"), (std::vector<int>{1, 0}));
    EXPECT_EQ(p.stored("Mul Tut"), std::vector<int>{1});
    // The first victory's 500, the knock-out tutorial's coin, then its 5000.
    EXPECT_EQ(p.stored("Total Coins"), (std::vector<int>{500, 501, 5501}));
    EXPECT_EQ(p.stored("Mul Tut Reward"), std::vector<int>{1});
    EXPECT_EQ(p.winSounds(), 2);
}

}  // namespace
}  // namespace icetag
