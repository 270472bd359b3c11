#pragma once

#include "platform/core/Engine.h"

namespace icetag::testing {

inline constexpr double kFrame = 1.0 / 60;

inline void RunFrames(Engine& engine, int frames, double frame = kFrame) {
    for (int i = 0; i < frames; ++i) engine.runFrame(frame);
}

// Runs frames until `done` holds, at most `limit` seconds of them; returns the seconds run.
template <class Done>
double RunFramesUntil(Engine& engine, Done done, double limit, double frame = kFrame) {
    int frames = 0;
    while (!done() && frames * frame < limit) {
        engine.runFrame(frame);
        ++frames;
    }
    return frames * frame;
}

}  // namespace icetag::testing
