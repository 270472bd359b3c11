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
    void knockOutStage(int stage, bool qualified, int place, int qualifiers);
    void knockOutRun(bool won, int coins);
    // A stage that did not end: the bot left the run.
    void knockOutGaveUp(int stage, bool qualified, double seconds);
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
    int tutorialsPlayed_ = 0, tutorialsCompleted_ = 0;
    int bought_ = 0;
};

}  // namespace icetag
