#pragma once

#include "content/ArenaContent.h"
#include "platform/ui/PlanPicture.h"

namespace icetag {

// An arena seen from above, as the cards of the arena list show it: its floors, walls and
// decor in their own colours, lower pieces first, +z up, fitted inside a box of that
// aspect (width over height) with a small margin.
std::vector<PlanPicture::Shape> ArenaPlan(const ArenaContent& arena, float aspect);

}  // namespace icetag
