#pragma once

namespace icetag::shaders {

// Lit meshes: sun + sky/ground ambient + specular + rim + distance fog, per-instance
// world matrix, colour and (emission, gloss, rim).
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Flat marks on the ground (blob shadows, footprints): the Plane mesh, shaped in the
// fragment shader by params.x (0 soft disc, 1 footprint, 2 rounded square).
extern const char* const kDecalVertex;
extern const char* const kDecalFragment;
// Screen-space UI: coloured rounded rects with an optional border, text glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace icetag::shaders
