/*
 * Forwards a game event's name to the analytics SDK held by the engine's service.
 */
#include "services/AnalyticsLog.h"

#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsSdkService.h"

namespace icetag {

void LogAnalyticsEvent(Engine& engine, std::string_view name) {
    engine.service<AnalyticsSdkService>().sdk().LogEvent(name);
}

}  // namespace icetag
