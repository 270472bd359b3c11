#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"
#include "platform/render/MeshKind.h"

namespace icetag {

class MeshRenderer;
class BoxCollider;

// Small helpers the builders share: an object placed under a parent, and a drawn primitive.
struct Pose {
    Pose() = default;
    Pose(const Vec3& p, const Vec3& e = {}, const Vec3& s = Vec3::one())
        : position(p), euler(e), scale(s) {}

    Vec3 position;
    Vec3 euler;
    Vec3 scale = Vec3::one();
};

GameObject& MakeObject(Engine& engine, std::string name, GameObject* parent, const Pose& pose = {});

// A primitive whose local scale is its size: a child of `parent` at `at`, turned by `yaw`.
GameObject& MakeMesh(Engine& engine, std::string name, GameObject* parent, MeshKind kind,
                     Color colour, const Vec3& at, const Vec3& size, float yaw = 0);

// A solid or trigger box on `object` covering its unit cube (so its scale sizes it).
BoxCollider& AddBox(GameObject& object, bool trigger = false, const Vec3& size = Vec3::one());

// Colour helpers.
Color Shade(Color c, float factor);
Color WithAlpha(Color c, float alpha);

}  // namespace icetag
