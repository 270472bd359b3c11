/*
 * Constructs the analytics service; the short constructor delegates to the other with a
 * LocalAnalyticsSdk whose empty path means that no file is kept.
 */
#include "platform/sdk/AnalyticsSdkService.h"

#include "platform/core/Engine.h"
#include "platform/sdk/LocalAnalyticsSdk.h"

namespace icetag {

AnalyticsSdkService::AnalyticsSdkService(Engine& engine)
    : AnalyticsSdkService(
          engine, std::make_unique<LocalAnalyticsSdk>(std::filesystem::path(), &engine.trace())) {}

AnalyticsSdkService::AnalyticsSdkService(Engine& engine, std::unique_ptr<AnalyticsSdk> sdk)
    : EngineService(engine), sdk_(std::move(sdk)) {}

}  // namespace icetag
