#include <optional>

#include "content/ContentReaders.h"

namespace icetag {

namespace {

// The fields each table may have: anything else is refused by name. A new field is one line
// in its list.
constexpr std::string_view kLevelTableFields[] = {
    "max_levels",
    "encore_rows",
    "levels",
};
constexpr std::string_view kLevelFields[] = {
    "time_limit",
    "time_limit_for_ai",
    "no_of_AI",
    "hider_pace",
};
constexpr std::string_view kStageTableFields[] = {
    "stage",
    "aiThrowing",
};
constexpr std::string_view kStageFields[] = {
    "scoreToAchive",
    "aiScore",
    "totalPlayersWhoCanQualify",
    "timeLimit",
};
constexpr std::string_view kAiThrowingFields[] = {
    "startingBalls",
    "minSeconds",
    "maxSeconds",
};

}  // namespace

LevelTable ReadLevels(const JsonNode& root) {
    root.allowOnly(kLevelTableFields);
    LevelTable table;
    table.file = root.file();
    table.max_levels = root["max_levels"].asInt();
    table.encore_rows = root["encore_rows"].asInt();
    for (const JsonNode& row : root["levels"].elements()) {
        row.allowOnly(kLevelFields);
        const std::optional<JsonNode> pace = row.find("hider_pace");
        table.levels.push_back({row["time_limit"].asInt(), row["time_limit_for_ai"].asInt(),
                                row["no_of_AI"].asInt(), pace ? pace->asFloat() : 1.0f});
    }
    return table;
}

StageTable ReadStages(const JsonNode& root) {
    root.allowOnly(kStageTableFields);
    StageTable table;
    table.file = root.file();
    for (const JsonNode& row : root["stage"].elements()) {
        row.allowOnly(kStageFields);
        table.stage.push_back({row["scoreToAchive"].asFloat(), row["aiScore"].asFloat(),
                               row["totalPlayersWhoCanQualify"].asInt(), row["timeLimit"].asInt()});
    }
    const JsonNode ai = root["aiThrowing"];
    ai.allowOnly(kAiThrowingFields);
    table.aiThrowing = {ai["startingBalls"].asInt(), ai["minSeconds"].asFloat(),
                        ai["maxSeconds"].asFloat()};
    return table;
}

PriceTables ReadPrices(const JsonNode& root) {
    const auto& names = PriceTables::names();
    std::vector<std::string_view> fields(names.begin(), names.end());
    fields.push_back("winsPerUnlock");
    root.allowOnly(fields);
    PriceTables tables;
    tables.file = root.file();
    for (int c = 0; c < PriceTables::kCategories; ++c)
        for (const JsonNode& price : root[PriceTables::names()[c]].elements())
            tables.prices[c].push_back(price.asInt());
    tables.winsPerUnlock = root["winsPerUnlock"].asInt();
    return tables;
}

}  // namespace icetag
