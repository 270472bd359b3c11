#pragma once

namespace icetag {

// The game's one simulation step, and how many of them each displayed frame needs to keep up
// with the time it took. Rules that count frames count these steps, so they run at the same
// speed on any display.
class FixedStepClock {
  public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr double kStepSeconds = 1.0 / kStepsPerSecond;
    // A quarter of a second: a frame slower than the display's rate by up to that much is
    // caught up whole; of a longer stall the rest is dropped, so a machine that cannot keep up
    // plays slower instead of piling up ever more steps per frame.
    static constexpr int kMaxCatchUpSteps = 15;

    // For a display of `framesPerSecond` (at least 1).
    explicit FixedStepClock(int framesPerSecond = kStepsPerSecond);

    // A displayed frame took `seconds` (of real time, or the frame's share of it when nothing
    // waits for real time): the steps to run before it is drawn.
    int stepsFor(double seconds);
    // The most steps one displayed frame runs: its own at the display's rate and the catch-up.
    int maxStepsPerFrame() const { return maxSteps_; }
    // How far the displayed moment is into the next step, from 0 to 1.
    double intoNextStep() const { return owed_; }
    double droppedSeconds() const { return dropped_; }

  private:
    int maxSteps_;
    double owed_ = 0;  // in steps
    double dropped_ = 0;
};

}  // namespace icetag
