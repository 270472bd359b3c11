#include "content/ContentReaders.h"

namespace icetag {

namespace {

// The fields the ad settings may have: anything else is refused by name. A new field is one
// line here.
constexpr std::string_view kAdFields[] = {
    "testAds", "bannerId", "levelStart", "testBannerId", "testInterstitialId", "interstitials",
};
constexpr std::string_view kInterstitialFields[] = {
    "firstShowDelay", "requestAfterClose", "showAfterClose", "coverBeforeShow",
    "coverAfterShow", "matchesBetween",    "atStageBreaks",  "onTimer",
};

std::string unitId(const JsonNode& root, std::string_view key) {
    const JsonNode node = root[key];
    std::string id = node.asString();
    if (id.empty()) node.fail("an ad unit identifier must not be empty");
    return id;
}

double seconds(const JsonNode& section, std::string_view key, double fallback) {
    const std::optional<JsonNode> node = section.find(key);
    if (!node) return fallback;
    const float value = node->asFloat();
    if (value < 0 || value > 3600) node->fail("seconds from 0 to 3600");
    return value;
}

InterstitialTimings readTimings(const JsonNode& section) {
    section.allowOnly(kInterstitialFields);
    const InterstitialTimings defaults;
    InterstitialTimings t;
    t.firstShowDelay = seconds(section, "firstShowDelay", defaults.firstShowDelay);
    t.requestAfterClose = seconds(section, "requestAfterClose", defaults.requestAfterClose);
    t.showAfterClose = seconds(section, "showAfterClose", defaults.showAfterClose);
    t.coverBeforeShow = seconds(section, "coverBeforeShow", defaults.coverBeforeShow);
    t.coverAfterShow = seconds(section, "coverAfterShow", defaults.coverAfterShow);
    t.matchesBetween = section.intOr("matchesBetween", defaults.matchesBetween);
    if (t.matchesBetween < 1) section["matchesBetween"].fail("at least one match");
    t.atStageBreaks = section.boolOr("atStageBreaks", defaults.atStageBreaks);
    t.onTimer = section.boolOr("onTimer", defaults.onTimer);
    return t;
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
    if (const std::optional<JsonNode> section = root.find("interstitials"))
        settings.interstitials = readTimings(*section);
    return settings;
}

}  // namespace icetag
