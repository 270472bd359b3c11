#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/StageRanking.h"
#include "match/StageSkip.h"
#include "platform/input/Input.h"
#include "support/MatchArenaFixture.h"

namespace icetag {
namespace {

using testing::MatchArena;
using State = GameController::GameState;

TEST(StageRanking, MoreFreezesFirstThenWhoReachedThemFirstThenTheDraw) {
    struct Case {
        const char* name;
        std::vector<StageStanding> standings;
        std::vector<size_t> expected;
    };
    const std::vector<Case> cases = {
        {"more freezes beat an earlier count", {{1, 10, 0}, {2, 500, 0}}, {1, 0}},
        {"the same count: the earlier one", {{2, 300, 0}, {2, 120, 0}, {2, 200, 0}}, {1, 2, 0}},
        {"a dead heat goes to the lower draw", {{0, 0, 7}, {0, 0, 3}, {0, 0, 5}}, {1, 2, 0}},
        {"all three rules at once",
         {{0, 0, 1}, {3, 40, 9}, {1, 90, 0}, {3, 40, 2}, {1, 60, 5}},
         {3, 1, 4, 2, 0}},
        {"nobody", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RankStandings(c.standings), c.expected);
    }
}

// A knock-out stage of the player and five AIs with a 10 s clock: three places, one of them
// taken on score already, so the clock hands out two by rank.
struct ClockedStage {
    explicit ClockedStage(MatchArena& a, int stageNo = 0) : arena(a) {
        GameController& d = *arena.director;
        d.stage = {{3, 3, 3, 10}, {3, 3, 3, 10}, {3, 3, 3, 10}};
        d.stageNo = stageNo;
        d.stageClockText = arena.engine.CreateObject("stageClockText").addComponent<Text>();
        player = &arena.addCharacter("player", {0, 0, 0}, true);
        d.playerIceAttack = *player;
        for (int i = 1; i <= 5; ++i)
            ais.push_back(&arena.addCharacter("ai" + std::to_string(i), {4.f * i, 0, 9}, false, 0));
        ais[0]->myScore = 3;
        ais[0]->isQualified = true;
        d.totalPlayersQualified = 1;
        arena.startPlay(State::KnockOut);
        d.stageTimeLeft = 10;
    }
    void score(IceAttack& who, int freezes, int64_t frame) {
        who.myScore = freezes;
        who.scoreReachedFrame = frame;
    }
    std::vector<std::string> qualified() const {
        std::vector<std::string> out;
        for (const auto& entry : arena.director->iceAttacks)
            if (entry->isQualified) out.push_back(entry->gameObject().name());
        return out;
    }
    MatchArena& arena;
    IceAttack* player = nullptr;
    std::vector<IceAttack*> ais;
};

TEST(KnockOutClock, WhenItRunsOutThePlacesLeftGoByRankAndThePlayerByTheSameRule) {
    struct Case {
        const char* name;
        int64_t playerReached;  // the frame of the player's second freeze
        std::vector<std::string> through;
        bool playerGoesOn;
    };
    // ai2 and ai5 have two freezes too, reached on frames 120 and 90; ai3 has one, ai4 none.
    const std::vector<Case> cases = {
        {"the player's second freeze came before ai2's", 100, {"player", "ai1", "ai5"}, true},
        {"ai2 got there first", 130, {"ai1", "ai2", "ai5"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchArena arena;
        ClockedStage stage(arena);
        stage.score(*stage.player, 2, c.playerReached);
        stage.score(*stage.ais[1], 2, 120);
        stage.score(*stage.ais[2], 1, 10);
        stage.score(*stage.ais[4], 2, 90);
        GameController& d = *arena.director;
        arena.runSeconds(9.5);
        EXPECT_TRUE(d.game_started) << "the clock has not run out";
        EXPECT_EQ(d.stageClockText->text(), "0:01");
        EXPECT_EQ(stage.qualified(), std::vector<std::string>{"ai1"});
        arena.runSeconds(1);
        EXPECT_FALSE(d.game_started) << "the check after the clock ran out ends the stage";
        EXPECT_EQ(d.stageClockText->text(), "0:00");
        EXPECT_EQ(stage.qualified(), c.through);
        EXPECT_EQ(d.totalPlayersQualified, 3);
        EXPECT_EQ(d.totalPlayersQualifiedText->text(), "3") << "the count shows the quota filled";
        EXPECT_EQ(d.stageNo, c.playerGoesOn ? 1 : 0);
        EXPECT_EQ(arena.analyticsNames(),
                  c.playerGoesOn ? std::vector<std::string>{}
                                 : std::vector<std::string>{"defeat_in_multiplayer_s_0"});
    }
}

TEST(KnockOutClock, CountsDownOnlyInPlayAsMinutesAndSecondsRedForTheLastTen) {
    MatchArena arena;
    ClockedStage stage(arena);
    GameController& d = *arena.director;
    d.stage[0].timeLimit = 75;
    d.stageTimeLeft = 75;
    arena.runFrames(1);
    EXPECT_EQ(d.stageClockText->text(), "1:15");
    arena.runSeconds(5);
    EXPECT_EQ(d.stageClockText->text(), "1:10");
    EXPECT_EQ(d.stageClockText->color, Color::white());
    d.game_started = false;  // paused between checks, or over
    arena.runSeconds(3);
    EXPECT_EQ(d.stageClockText->text(), "1:10");
    d.game_started = true;
    d.stageTimeLeft = 10.2;
    arena.runSeconds(0.5);
    EXPECT_EQ(d.stageClockText->text(), "0:10");
    EXPECT_NE(d.stageClockText->color, Color::white());
}

TEST(KnockOutSkip, OnlyAPlayerThroughSkipsAndTheRestGoByRankAtOnce) {
    struct Case {
        int stageNo;
        const char* next;
    };
    for (const Case c : {Case{0, "transition"}, Case{2, "victory"}}) {
        SCOPED_TRACE(c.next);
        MatchArena arena;
        ClockedStage stage(arena, c.stageNo);
        stage.score(*stage.ais[3], 1, 50);
        stage.score(*stage.ais[2], 1, 40);
        GameController& d = *arena.director;
        GameObject& button = arena.engine.CreateObject("skip_stage_btn");
        arena.engine.CreateObject("stage_skip").addComponent<StageSkip>().button = button;
        bool press = false;
        arena.engine.setInputFeeder([&press](Input& input) {
            input.releaseKey(StageSkip::kSkipKey);
            if (press) input.pressKey(StageSkip::kSkipKey);
            press = false;
        });
        arena.runFrames(2);
        EXPECT_FALSE(button.activeSelf()) << "not offered before the player is through";
        d.OnClickSkipStage();
        press = true;
        arena.runFrames(1);
        EXPECT_TRUE(d.game_started);
        EXPECT_EQ(d.totalPlayersQualified, 1);

        stage.score(*stage.player, 3, 70);
        stage.player->isQualified = true;
        d.totalPlayersQualified = 2;
        arena.runFrames(1);
        EXPECT_TRUE(button.activeSelf());
        press = true;
        arena.runFrames(1);
        EXPECT_FALSE(d.game_started) << "the key skips on the frame it is pressed";
        EXPECT_EQ(stage.qualified(), (std::vector<std::string>{"player", "ai1", "ai3"}));
        EXPECT_EQ(d.IsInvoking("Victory"), c.stageNo == 2);
        EXPECT_EQ(d.stageNo, c.stageNo == 2 ? 2 : 1);
        arena.runFrames(1);
        EXPECT_FALSE(button.activeSelf()) << "gone with the stage";
    }
}

}  // namespace
}  // namespace icetag
