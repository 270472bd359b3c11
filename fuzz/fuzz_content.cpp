// Any bytes as one content file (the first byte picks which: an arena, or one of the tables),
// put in place of the shipped one: reading and checking it either accepts content whose
// limits hold or refuses it with a ContentError; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentReaders.h"
#include "content/ContentValidator.h"

namespace {
const icetag::GameContent& shipped() {
    static const icetag::GameContent content = icetag::LoadGameContent(icetag::DefaultAssetsDir());
    return content;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    shipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace icetag;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    GameContent content = shipped();
    try {
        const JsonNode root = JsonNode::Parse(text, "fuzz.json");
        switch (data[0] % 5) {
            case 0: {
                const Vec3 origin = content.envLevels[0].origin;
                content.envLevels[0] = ReadArena(root);
                content.envLevels[0].origin = origin;
                break;
            }
            case 1:
                content.levels = ReadLevels(root);
                break;
            case 2:
                content.stage = ReadStages(root);
                break;
            case 3:
                content.prices = ReadPrices(root);
                break;
            default:
                content.outfits = ReadOutfits(root);
                break;
        }
        (void)ValidateGameContent(content);
    } catch (const ContentError&) {
    }
    return 0;
}
