#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class NavMeshAgent;
class Rigidbody;

// A test rig for ragdoll-like characters: its bodies start kinematic and its agent walks it
// to `target` for as long as the agent is on.
class AIPhysicsTest : public Component {
  public:
    Ref<NavMeshAgent> nma;
    Ref<Animator> animator;
    std::vector<Ref<Rigidbody>> rigidbodies;
    Ref<GameObject> target;

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace icetag
