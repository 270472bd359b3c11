#pragma once

#include <ostream>
#include <string>

namespace icetag {

// The bot's running commentary: one readable line per moment that matters, and a summary of
// the run at the end. Quiet when it has nowhere to write.
class BotNarrator {
  public:
    explicit BotNarrator(std::ostream* out) : out_(out) {}

    enum class Outcome { Victory, Defeat, GaveUp };

    void classicLevel(int level, const std::string& arena, int frozen, int hiders, double seconds,
                      Outcome outcome, int coins);
    // How a knock-out stage ended for the bot.
    struct StageResult {
        enum class End {
            Qualified,   // on its own freezes, `place` of `qualifiers`
            OnRank,      // given a place by rank when the clock ran out
            KnockedOut,  // the quota filled without it
            Left,        // the stage did not end and the bot left the run through pause
        };
        int stage = 0;
        End end = End::KnockedOut;
        int place = 0, qualifiers = 0;
        double seconds = 0;  // of play, to the stage's end
        bool clockRanOut = false;
        bool hadQualified = false;  // for a stage left: it had reached its count
    };
    void knockOutStage(const StageResult& result);
    // The run is over: won, or out (or left) in the last stage reported.
    void knockOutRun(bool won, int coins);
    void tutorial(const std::string& name, bool completed, double seconds);
    void bought(const std::string& item, int price);
    // A part of the plan this build cannot play.
    void unavailable(const std::string& what);
    void say(const std::string& line);

    // The last line: what the run came to.
    void summary(const std::string& mode, double skill, double seconds, int coins);

    int classicPlayed() const { return classicPlayed_; }
    int classicWon() const { return classicWon_; }

  private:
    std::ostream* out_;
    int classicPlayed_ = 0, classicWon_ = 0;
    int stagesPlayed_ = 0, stagesQualified_ = 0, runsWon_ = 0;
    // How the last knock-out run ended when it was not won: "out in stage 2", "left in stage 3".
    std::string runEnd_;
    StageResult lastStage_;
    int tutorialsPlayed_ = 0, tutorialsCompleted_ = 0;
    int bought_ = 0;
};

}  // namespace icetag
