/*
 * Converts between autoplay modes and the words for them, both ways through one table. Matching is
 * exact and case-sensitive, so "Tour" yields no mode.
 */
#include "app/AutoplayMode.h"

namespace icetag {

namespace {
struct Named {
    AutoplayMode mode;
    const char* name;
};
constexpr Named kModes[] = {{AutoplayMode::Classic, "classic"},
                            {AutoplayMode::KnockOut, "knockout"},
                            {AutoplayMode::Tutorials, "tutorials"},
                            {AutoplayMode::Tour, "tour"}};
}  // namespace

std::optional<AutoplayMode> ParseAutoplayMode(std::string_view word) {
    for (const Named& n : kModes)
        if (word == n.name) return n.mode;
    return std::nullopt;
}

const char* AutoplayModeName(AutoplayMode mode) {
    for (const Named& n : kModes)
        if (n.mode == mode) return n.name;
    // Reached only when a mode has no row in kModes; such a mode cannot be parsed either.
    return "?";
}

}  // namespace icetag
