#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/MeshKind.h"

namespace icetag {

// One drawn piece of an item, placed relative to its category's anchor on the character.
struct OutfitPart {
    MeshKind shape = MeshKind::Sphere;
    Color colour;
    Vec3 size{0.3f, 0.3f, 0.3f};
    Vec3 at;
};

struct OutfitItem {
    std::string name;
    std::vector<OutfitPart> parts;
};

struct SkinContent {
    std::string name;
    Color colour;
};

// The wearable items of the five shop categories, in category order (gloves, body parts, hats,
// mouths, eyes), and the skins. Each item is built once per anchor of its category (gloves and
// eyes come in pairs).
struct OutfitContent {
    static constexpr int kCategories = 5;
    // The lists' names in the outfit file, which are also the outfit applier's field names.
    static const std::array<std::string, kCategories>& names();

    std::string file;
    std::array<std::vector<Vec3>, kCategories> anchors;
    std::array<std::vector<OutfitItem>, kCategories> items;
    std::vector<SkinContent> skins;
};

}  // namespace icetag
