#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Rigidbody;
class GameObject;

// Keeps an arena obstacle where the scene put it while giving it a dynamic body. Walking
// characters have kinematic bodies, and two bodies only touch when one of them is dynamic, so
// pads, bumpers, mud and coins must be dynamic for the walkers to set them off. Whatever
// pushes the obstacle, it is put back at its place in the world every frame (a new parent does
// not move it); its rotation stays with its own transform (a rotator turns it).
class PinnedBody : public Component {
  public:
    // Gives `object` a weightless dynamic body pinned to where it stands.
    static PinnedBody& Pin(GameObject& object);

    void Awake() override;
    void Update() override;

  private:
    Ref<Rigidbody> body_;
    Vec3 home_;
};

}  // namespace icetag
