/*
 * Advances the scaled and unscaled clocks by the frame's delta and traces real changes of scale,
 * with negative scales taken as zero.
 */
#include "platform/core/Time.h"

#include "platform/trace/Trace.h"

namespace icetag {

void Time::setTimeScale(float scale) {
    if (scale < 0) scale = 0;
    if (scale == timeScale_) return;
    timeScale_ = scale;
    trace_.timescale(scale);
}

void Time::beginFrame(double delta) {
    delta_ = delta;
    inFrame_ = true;
    unscaledTime_ += delta;
    scaledTime_ += delta * timeScale_;
}

}  // namespace icetag
