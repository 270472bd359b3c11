#pragma once

#include "platform/core/Component.h"

namespace icetag {

// On the object of a counter or a control drawn over the match: off-screen indicators keep
// out from under its UI element while that shows. A component of its own, so that the
// indicators find the few of them through the engine's type list instead of looking at
// every UI element each frame.
class IndicatorKeepOut : public Component {};

}  // namespace icetag
