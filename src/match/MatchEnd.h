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
    // "Stage 2: 1 / 2 freezes — top 6 go through": the stage (counted from 1), the freezes
    // scored and needed in it, and its quota.
    static std::string KnockOutLossText(int stageNo, int freezes, int needed, int quota);
    static std::string KnockOutWinText(int stages);
    void OnLevelComplete();
    void OnClickRestartOrDefeat();
    void OnClickRestartAfterGame();
    void OnClickRestart();
    void OnClickHome();
    void OnClickBack();

  private:
    // Results staging shared by victory and defeat.
    void stageResultsPlayer(const MatchState::Controller& controller, bool withConfetti);
    void stageResultsView(bool defeat);
    void showTimeTaken();
    // A knock-out run's results: a won run's title and the stages passed, or where a lost one
    // ended and why.
    void describeKnockOutRun(bool victory);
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
