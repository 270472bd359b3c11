#include "player/CoinPop.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {

void CoinPop::Start() { scale_ = transform().localScale(); }

void CoinPop::Update() {
    age_ += static_cast<float>(engine().time().scaledDeltaTime());
    const float k = std::min(age_ / kSeconds, 1.0f);
    const float ease = 1 - (1 - k) * (1 - k);
    transform().setLocalScale(scale_ * (1 + (kGrowth - 1) * ease));
    transform().Rotate(
        {0, 0, kSpinDegrees * static_cast<float>(engine().time().scaledDeltaTime()) / kSeconds});
    if (auto* renderer = gameObject().getComponent<MeshRenderer>())
        renderer->material.colour.a = 1 - k;
    if (k >= 1) gameObject().SetActive(false);
}

}  // namespace icetag
