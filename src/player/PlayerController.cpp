/*
 * Turns the two input axes into torque on the object's rigid body each frame.
 */
#include "player/PlayerController.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace icetag {

void PlayerController::Update() {
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    const Input& input = engine().input();
    // With Speed 500 and a frame of 0.02 s, a full axis gives a torque of 10.
    const float step = Speed * static_cast<float>(engine().time().scaledDeltaTime());
    body->AddTorque({input.GetAxis("Horizontal") * step, 0, input.GetAxis("Vertical") * step},
                    ForceMode::Force);
}

}  // namespace icetag
