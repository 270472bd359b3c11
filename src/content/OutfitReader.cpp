#include "content/ContentReaders.h"

namespace icetag {

OutfitContent ReadOutfits(const JsonNode& root) {
    OutfitContent outfits;
    outfits.file = root.file();
    const JsonNode anchors = root["anchors"];
    for (int c = 0; c < OutfitContent::kCategories; ++c) {
        const std::string& name = OutfitContent::names()[c];
        for (const JsonNode& anchor : anchors[name].elements())
            outfits.anchors[c].push_back(anchor.asVec3());
        for (const JsonNode& entry : root[name].elements()) {
            OutfitItem item;
            item.name = entry["name"].asString();
            for (const JsonNode& p : entry["parts"].elements()) {
                OutfitPart part;
                part.shape = p["shape"].asMeshKind();
                part.colour = p["colour"].asColour();
                if (auto size = p.vec3If("size")) part.size = *size;
                if (auto at = p.vec3If("at")) part.at = *at;
                item.parts.push_back(part);
            }
            outfits.items[c].push_back(std::move(item));
        }
    }
    for (const JsonNode& entry : root["skins"].elements())
        outfits.skins.push_back({entry["name"].asString(), entry["colour"].asColour()});
    return outfits;
}

}  // namespace icetag
