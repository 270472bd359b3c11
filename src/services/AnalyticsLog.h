#pragma once

#include <string_view>

namespace icetag {

class Engine;

// Logs a game event by name through the analytics SDK (which also reports it to the trace).
void LogAnalyticsEvent(Engine& engine, std::string_view name);

}  // namespace icetag
