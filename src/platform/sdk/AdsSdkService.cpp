#include "platform/sdk/AdsSdkService.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdk/HouseAdsSdk.h"

namespace icetag {

AdsSdkService::AdsSdkService(Engine& engine)
    : AdsSdkService(engine, std::make_unique<HouseAdsSdk>(HouseAdsOptions{}, &engine.trace())) {}

AdsSdkService::AdsSdkService(Engine& engine, std::unique_ptr<AdsSdk> sdk)
    : EngineService(engine), sdk_(std::move(sdk)) {}

void AdsSdkService::beginFrame() { sdk_->advance(engine().time().deltaTime()); }

}  // namespace icetag

namespace icetag {

void AdsSdkService::step(double) {
    const Input& input = engine().input();
    const Vec2 screen = input.screenSize();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        // Touches are measured from the bottom left, the SDK's views from the top left.
        if (touch.phase == TouchPhase::Began)
            sdk_->TakePress({touch.position.x, screen.y - touch.position.y}, screen);
    }
}

}  // namespace icetag
