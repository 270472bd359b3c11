/*
 * Holds the GLSL ES 3.00 sources for three vertex and fragment pairs: lit meshes, ground decals
 * and UI. The mesh and decal pairs take their world matrix, colour and parameters as vertex
 * attributes at the same locations, 2 to 7, and share the fog formula. The UI pair has its own
 * layout and works in screen coordinates. Attribute locations, uniform names and the out/in
 * variables of a pair form a contract, so a change must be made on each side that uses them.
 */
#include "platform/render/Shaders.h"

namespace icetag::shaders {

// Dividing by squared scale before applying the matrix keeps normals perpendicular on stretched
// meshes: with scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0) and then (0.5, 1, 0). The
// 1e-8 floor prevents division by zero on a flattened axis. The result is not unit length; the
// fragment shader normalises it.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
// Constant over an instance: flat, so the rasteriser sets up no gradients for them.
flat out vec4 vColour;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Inverse-transpose of a rotation * scale matrix without an inverse: divide by scale^2.
    vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                       dot(aModel2.xyz, aModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vWorld = world.xyz;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uViewProjection * world;
}
)";

// uSunDirection must be a unit vector pointing towards the sun. Diffuse light starts at a dot
// product of -0.25, reaches half at 0.3 and is full at 0.85. Emission blends back to the plain
// base colour, so 1 removes all shading but not the fog. Translucent surfaces grow more solid at
// grazing angles: alpha 0.28 rises to about 0.78 at the silhouette. Squaring the fog keeps the
// near part clear: halfway through the range it is only 0.25.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColour;
flat in vec4 vParams;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyColour;
uniform vec3 uGroundColour;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    float emission = vParams.x, gloss = vParams.y, rimStrength = vParams.z;

    // Wrapped diffuse with a soft terminator reads well on rounded toy-like shapes.
    float nDotL = dot(n, uSunDirection);
    float diffuse = smoothstep(-0.25, 0.85, nDotL);
    vec3 ambient = mix(uGroundColour, uSkyColour, n.y * 0.5 + 0.5);
    vec3 base = vColour.rgb;
    vec3 lit = base * (ambient + uSunColour * diffuse);
    // Most surfaces have no gloss: a software rasteriser skips the power for whole blocks.
    float specular = 0.0;
    if (gloss > 0.0 && nDotL >= 0.0) {
        vec3 h = normalize(uSunDirection + v);
        specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss;
    }
    float facing = 1.0 - max(dot(n, v), 0.0);
    float fresnel = facing * facing * facing;
    vec3 colour = lit + uSunColour * specular + vec3(fresnel * rimStrength);
    colour = mix(colour, base, emission);

    float alpha = vColour.a;
    if (alpha < 0.999) alpha = mix(alpha, 1.0, fresnel * 0.7);

    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    colour = mix(colour, uFogColour, fog * fog);
    fragColour = vec4(colour, alpha);
}
)";

// Location 1 is left out because these flat marks use no normal. Doubling x and z turns a mesh
// coordinate of 0.5 into 1, the edge value that the shapes in the fragment shader are built
// around.
const char* const kDecalVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec3 vWorld;
// Constant over an instance: flat, so the rasteriser sets up no gradients for them.
flat out vec4 vColour;
flat out vec4 vParams;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vLocal = aPosition.xz * 2.0;
    vWorld = world.xyz;
    vColour = aColour;
    vParams = aParams;
    gl_Position = uViewProjection * world;
}
)";

// The shape number is compared with 0.5 and 1.5 so that it need not match a float exactly. The
// square has a core of 0.7 plus a corner radius of 0.3, so its edge falls at 1. Alpha also drops
// with the fog, so a mark vanishes completely at the far end instead of staying as a fog-coloured
// patch.
const char* const kDecalFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec3 vWorld;
flat in vec4 vColour;
flat in vec4 vParams;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    float coverage;
    if (vParams.x < 0.5) {
        // Soft disc: dense centre fading out to the rim.
        float d = length(vLocal);
        coverage = 1.0 - smoothstep(0.2, 1.0, d);
    } else if (vParams.x < 1.5) {
        // Footprint: a sole (larger ellipse towards +z) and a heel.
        vec2 p = vLocal;
        float sole = length(vec2(p.x / 0.8, (p.y - 0.28) / 0.62));
        float heel = length(vec2(p.x / 0.6, (p.y + 0.6) / 0.36));
        float d = min(sole, heel);
        coverage = 1.0 - smoothstep(0.85, 1.0, d);
    } else {
        vec2 q = abs(vLocal) - vec2(0.7);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.3;
        coverage = 1.0 - smoothstep(-0.05, 0.0, d);
    }
    float alpha = vColour.a * coverage;
    if (alpha < 0.004) discard;
    float distance = length(uCameraPosition - vWorld);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    fragColour = vec4(mix(vColour.rgb, uFogColour, fog * fog), alpha * (1.0 - fog * fog));
}
)";

// Positions run from the top left with y downwards, hence the negated y. On an 800 by 600 screen,
// (400, 150) gives clip (0, -0.5) and ends up at (0, 0.5), in the upper half. uScreenSize must use
// the same units as aPosition.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uScreenSize;
uniform float uDepth;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec4 vShape;
void main() {
    vUv = aUv;
    vColour = aColour;
    vLocal = aLocal;
    vShape = aShape;
    vec2 clip = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(clip.x, -clip.y, uDepth, 1.0);
}
)";

// The atlas's red channel scales alpha, so untextured shapes need a texel of full red. d is the
// signed distance to the rounded edge, negative inside, and coverage ramps over one unit around
// it. A border width hollows the shape: with width 2, d = -1 is solid, d = -2 is half covered and
// d = -5 is empty.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec4 vShape;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    float alpha = vColour.a * texture(uAtlas, vUv).r;
    // vShape = (half width, half height, corner radius, border width); radius < 0 means a
    // plain textured or flat triangle with no edge shaping.
    if (vShape.z >= 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0) coverage *= clamp(0.5 + d + vShape.w, 0.0, 1.0);
        alpha *= coverage;
    }
    if (alpha < 0.002) discard;
    fragColour = vec4(vColour.rgb, alpha);
}
)";

}  // namespace icetag::shaders
