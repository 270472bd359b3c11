#pragma once

#include <span>
#include <string_view>

namespace icetag {

// Every operation a button of the game's scenes is bound to: what a script's `press` may
// name. A name outside it can never be pressed, so a script naming one is refused before the
// run (tests/e2e keeps the list equal to the scenes' bindings).
std::span<const std::string_view> BindableOperations();
bool IsBindableOperation(std::string_view name);

}  // namespace icetag
