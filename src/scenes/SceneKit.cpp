/*
 * Creates posed objects, drawn primitives and box colliders for the scene builders, and adjusts
 * colours. MakeMesh goes through MakeObject, so a mesh's size becomes its local scale, which any
 * child placed under it inherits.
 */
#include "scenes/SceneKit.h"

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {

GameObject& MakeObject(Engine& engine, std::string name, GameObject* parent, const Pose& pose) {
    GameObject& object = engine.CreateObject(std::move(name), parent);
    object.transform().setLocalPosition(pose.position);
    object.transform().setLocalEulerAngles(pose.euler);
    object.transform().setLocalScale(pose.scale);
    return object;
}

GameObject& MakeMesh(Engine& engine, std::string name, GameObject* parent, MeshKind kind,
                     Color colour, const Vec3& at, const Vec3& size, float yaw) {
    GameObject& object = MakeObject(engine, std::move(name), parent, {at, {0, yaw, 0}, size});
    object.addComponent<MeshRenderer>(kind, colour);
    return object;
}

BoxCollider& AddBox(GameObject& object, bool trigger, const Vec3& size) {
    auto& box = object.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(trigger);
    return box;
}

// Only red, green and blue are scaled; alpha is kept. Each is clamped, so 0.75 with a factor of
// 1.5 gives 1 rather than 1.125, and a negative factor gives black.
Color Shade(Color c, float factor) {
    auto f = [factor](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace icetag
