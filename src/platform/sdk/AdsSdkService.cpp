/*
 * Ties an ads SDK to the engine's frames: the service owns one implementation, house ads unless
 * the caller supplies another, and advances it in beginFrame.
 */
#include "platform/sdk/AdsSdkService.h"

#include "platform/core/Engine.h"
#include "platform/sdk/HouseAdsSdk.h"

namespace icetag {

AdsSdkService::AdsSdkService(Engine& engine)
    : AdsSdkService(engine, std::make_unique<HouseAdsSdk>(HouseAdsOptions{}, &engine.trace())) {}

AdsSdkService::AdsSdkService(Engine& engine, std::unique_ptr<AdsSdk> sdk)
    : EngineService(engine), sdk_(std::move(sdk)) {}

void AdsSdkService::beginFrame() { sdk_->advance(engine().time().deltaTime()); }

}  // namespace icetag
