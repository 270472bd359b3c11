#pragma once

#include <vector>

#include "content/ContentError.h"
#include "content/GameContent.h"

namespace icetag {

// Every broken limit of the content (ContentLimits), in file order; empty when the game can run
// on it.
std::vector<ContentProblem> ValidateGameContent(const GameContent& content);

}  // namespace icetag
