#include "platform/core/DebugLog.h"

#include <iostream>

namespace icetag {

void DebugLog::write(Level level, std::string_view text) {
    if (!enabled_) return;
    // Bounded so a chatty component cannot grow memory without end.
    if (lines_.size() >= 10000) lines_.erase(lines_.begin(), lines_.begin() + 5000);
    lines_.push_back({level, std::string(text)});
    if (echo_) std::cerr << (level == Level::Error ? "error: " : "") << text << '\n';
}

}  // namespace icetag
