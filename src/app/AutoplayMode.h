#pragma once

#include <optional>
#include <string_view>

namespace icetag {

// What the bot plays: classic levels, a knock-out run, both tutorials, or a tour of them all
// with a visit to the shop.
enum class AutoplayMode { Classic, KnockOut, Tutorials, Tour };

std::optional<AutoplayMode> ParseAutoplayMode(std::string_view word);
const char* AutoplayModeName(AutoplayMode mode);

}  // namespace icetag
