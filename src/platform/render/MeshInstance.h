#pragma once

#include "platform/math/Vec3.h"
#include "platform/render/Mat4.h"

namespace icetag {

// Surface look of a mesh. Alpha below 1 makes it translucent (drawn after the opaque
// pass, sorted back to front, with a fresnel edge: the ice box).
struct Material {
    Color colour = Color::white();
    float emission = 0;   // 0 lit, 1 flat unlit colour
    float gloss = 0.25f;  // specular highlight strength and tightness
    float rim = 0.15f;    // bright edge against the view direction

    bool translucent() const { return colour.a < 0.999f; }
};

// One instance as the GPU reads it: world matrix, colour and (emission, gloss, rim, spare).
struct MeshInstance {
    Mat4 model;
    Color colour;
    float params[4] = {0, 0.25f, 0.15f, 0};

    static MeshInstance make(const Mat4& model, const Material& material) {
        return {model, material.colour, {material.emission, material.gloss, material.rim, 0}};
    }
};
static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "tightly packed for the GPU");

}  // namespace icetag
