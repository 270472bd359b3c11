#include "content/ContentReaders.h"

namespace icetag {

namespace {

// The fields the ad settings may have: anything else is refused by name. A new field is one
// line here.
constexpr std::string_view kAdFields[] = {
    "testAds", "bannerId", "levelStart", "testBannerId", "testInterstitialId",
};

std::string unitId(const JsonNode& root, std::string_view key) {
    const JsonNode node = root[key];
    std::string id = node.asString();
    if (id.empty()) node.fail("an ad unit identifier must not be empty");
    return id;
}

}  // namespace

AdSettings ReadAdSettings(const JsonNode& root) {
    root.allowOnly(kAdFields);
    AdSettings settings;
    settings.file = root.file();
    settings.testAds = root["testAds"].asBool();
    settings.bannerId = unitId(root, "bannerId");
    settings.levelStart = unitId(root, "levelStart");
    settings.testBannerId = unitId(root, "testBannerId");
    settings.testInterstitialId = unitId(root, "testInterstitialId");
    return settings;
}

}  // namespace icetag
