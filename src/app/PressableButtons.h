#pragma once

#include <string_view>
#include <vector>

namespace icetag {

class Button;
class Engine;

// The buttons bound to `operation` that a finger could press now, in creation order: visible,
// reachable and not under a panel that takes presses. A script's `press` clicks the first of
// them that fits its argument.
std::vector<Button*> PressableButtons(Engine& engine, std::string_view operation);

}  // namespace icetag
