#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "rules/MatchState.h"

namespace icetag {

class GameController;

// The end of a match and the ways on from it: the victory and defeat results, the restarts,
// and the ways home and back.
class MatchEnd {
  public:
    explicit MatchEnd(GameController& director) : director_(director) {}

    void Victory();
    void Defeat();
    Routine ShowVictoryAd();
    Routine ShowDefeatAd();
    // Why a lost knock-out stage let others through: its quota.
    static std::string KnockOutLossText(int quota);
    static std::string KnockOutWinText(int stages);
    static std::string FreezesText(int frozen, int target);
    static std::string TimeText(int seconds);
    void OnLevelComplete();
    void OnClickRestartOrDefeat();
    void OnClickRestartAfterGame();
    void OnClickRestart();
    void OnClickHome();
    void OnClickBack();

  private:
    // What the results panel says of a match, line by line; an empty line is not shown.
    struct ResultLines {
        std::string caption, detail, freezes, time;
    };

    // Results staging shared by victory and defeat.
    void stageResultsPlayer(const MatchState::Controller& controller, bool withConfetti);
    void stageResultsView(bool defeat);
    // The results' lines: what happened, why, the freezes against the target, the time and
    // the coins paid.
    void describeResult(bool victory, int coins);
    ResultLines classicOutcome(bool victory) const;
    ResultLines knockOutOutcome(bool victory) const;
    void hideMatchMarkers();
    void beginFirstRunCustomization();
    void closeResultsScreen();
    // Waits that long on the defeat results, or less once the player taps to continue.
    Routine waitUnlessTapped(double seconds);
    bool tappedToContinue() const;
    void resultsUp();
    void resultsLeft();

    GameController& director_;
    bool resultsTapped_ = false;
    bool resultsShown_ = false;
};

}  // namespace icetag
