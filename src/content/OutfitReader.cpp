#include "content/ContentReaders.h"

namespace icetag {

namespace {

// The fields each part of the outfits file may have besides the categories: anything else
// is refused by name. A new field is one line in its list.
constexpr std::string_view kOutfitTopFields[] = {
    "anchors",
    "skins",
};
constexpr std::string_view kItemFields[] = {
    "name",
    "parts",
};
constexpr std::string_view kPartFields[] = {
    "shape",
    "colour",
    "size",
    "at",
};
constexpr std::string_view kSkinFields[] = {
    "name",
    "colour",
};

}  // namespace

OutfitContent ReadOutfits(const JsonNode& root) {
    const auto& names = OutfitContent::names();
    std::vector<std::string_view> categories(names.begin(), names.end());
    std::vector<std::string_view> fields = categories;
    fields.insert(fields.end(), std::begin(kOutfitTopFields), std::end(kOutfitTopFields));
    root.allowOnly(fields);
    OutfitContent outfits;
    outfits.file = root.file();
    const JsonNode anchors = root["anchors"];
    anchors.allowOnly(categories);
    for (int c = 0; c < OutfitContent::kCategories; ++c) {
        const std::string& name = OutfitContent::names()[c];
        for (const JsonNode& anchor : anchors[name].elements())
            outfits.anchors[c].push_back(anchor.asVec3());
        for (const JsonNode& entry : root[name].elements()) {
            entry.allowOnly(kItemFields);
            OutfitItem item;
            item.name = entry["name"].asString();
            for (const JsonNode& p : entry["parts"].elements()) {
                p.allowOnly(kPartFields);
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
    for (const JsonNode& entry : root["skins"].elements()) {
        entry.allowOnly(kSkinFields);
        outfits.skins.push_back({entry["name"].asString(), entry["colour"].asColour()});
    }
    return outfits;
}

}  // namespace icetag
