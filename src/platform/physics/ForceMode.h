#pragma once

namespace icetag {

// How a force argument is applied to a body.
enum class ForceMode {
    Force,           // continuous, over the next fixed step, scaled by mass
    Acceleration,    // continuous, over the next fixed step, independent of mass
    Impulse,         // instant, scaled by mass
    VelocityChange,  // instant, independent of mass
};

}  // namespace icetag
