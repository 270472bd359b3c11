#pragma once

namespace icetag {

class GameController;

// The labels of the running match: the freeze counters, the knock-out qualified count, the
// classic clock and the knock-out stage clock. A match in play rewrites the counters on every
// 30th frame only; the countdown and the stage loading set them up fresh.
class MatchHud {
  public:
    explicit MatchHud(GameController& director) : director_(director) {}

    // Whether this frame rewrites the labels (and, in a knock-out stage, checks for its end).
    bool refreshDue() const;
    // The player's score and the characters through the stage.
    void showKnockOutCounters();
    // The hiders frozen and the time left.
    void showClassicCounters();
    // The classic time left in `timer_text`, red for the last seconds.
    void showTimeLeft();
    // The knock-out counters of the coming stage: nobody frozen or through yet, its quotas.
    void showFreshStageCounters();
    // The stage's time left as minutes and seconds, rounded up, red for the last seconds.
    void showStageClock();

  private:
    GameController& director_;
};

}  // namespace icetag
