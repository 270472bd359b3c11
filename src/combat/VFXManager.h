#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/math/Vec3.h"

namespace icetag {

// Plays the scene's short particle effect where a character is frozen by touch.
class VFXManager : public Component {
  public:
    static constexpr float kEffectScale = 0.5f;
    static constexpr double kEffectSeconds = 2;

    static VFXManager* instance() { return Singleton<VFXManager>::Get(); }

    Prefab particle;

    void Awake() override;
    void PlayParticle(const Vec3& pos);
};

}  // namespace icetag
