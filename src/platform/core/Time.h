#pragma once

#include <cstdint>

namespace icetag {

class Trace;

// The engine's clocks. `time` and `unscaledTime` include the current frame's delta.
class Time {
  public:
    explicit Time(Trace& trace) : trace_(trace) {}

    double deltaTime() const { return delta_; }
    double scaledDeltaTime() const { return delta_ * timeScale_; }
    double time() const { return scaledTime_; }
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frame_; }
    // The frame that work scheduled now belongs to: between frames, the one that just ended.
    int64_t schedulingFrame() const { return inFrame_ ? frame_ : frame_ - 1; }
    float timeScale() const { return timeScale_; }
    // 0 pauses every timed wait, delayed call and the physics; single-frame waits go on.
    void setTimeScale(float scale);

    // Engine only.
    void beginFrame(double delta);
    void endFrame() {
        ++frame_;
        inFrame_ = false;
    }

  private:
    Trace& trace_;
    double delta_ = 0;
    double scaledTime_ = 0;
    double unscaledTime_ = 0;
    float timeScale_ = 1;
    int64_t frame_ = 0;
    bool inFrame_ = false;
};

}  // namespace icetag
