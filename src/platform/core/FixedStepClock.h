#pragma once

namespace icetag {

// The game's one simulation step, and how many of them each displayed frame needs to keep up
// with the time it took. Rules that count frames count these steps, so they run at the same
// speed on any display.
class FixedStepClock {
  public:
    static constexpr int kStepsPerSecond = 60;
    static constexpr double kStepSeconds = 1.0 / kStepsPerSecond;
    // A quarter of a second: one slow frame up to that long is caught up whole; of a longer
    // stall the rest is dropped, so a machine that cannot keep up plays slower instead of
    // piling up ever more steps per frame.
    static constexpr int kMaxStepsPerFrame = 15;

    // A displayed frame took `seconds` (of real time, or the frame's share of it when nothing
    // waits for real time): the steps to run before it is drawn.
    int stepsFor(double seconds);
    // How far the displayed moment is into the next step, from 0 to 1.
    double intoNextStep() const { return owed_; }
    double droppedSeconds() const { return dropped_; }

  private:
    double owed_ = 0;  // in steps
    double dropped_ = 0;
};

}  // namespace icetag
