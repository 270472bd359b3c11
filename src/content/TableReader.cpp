#include <optional>

#include "content/ContentReaders.h"

namespace icetag {

LevelTable ReadLevels(const JsonNode& root) {
    LevelTable table;
    table.file = root.file();
    table.max_levels = root["max_levels"].asInt();
    table.encore_rows = root["encore_rows"].asInt();
    for (const JsonNode& row : root["levels"].elements()) {
        const std::optional<JsonNode> pace = row.find("hider_pace");
        table.levels.push_back({row["time_limit"].asInt(), row["time_limit_for_ai"].asInt(),
                                row["no_of_AI"].asInt(), pace ? pace->asFloat() : 1.0f});
    }
    return table;
}

StageTable ReadStages(const JsonNode& root) {
    StageTable table;
    table.file = root.file();
    for (const JsonNode& row : root["stage"].elements())
        table.stage.push_back({row["scoreToAchive"].asFloat(), row["aiScore"].asFloat(),
                               row["totalPlayersWhoCanQualify"].asInt(), row["timeLimit"].asInt()});
    const JsonNode ai = root["aiThrowing"];
    table.aiThrowing = {ai["startingBalls"].asInt(), ai["minSeconds"].asFloat(),
                        ai["maxSeconds"].asFloat()};
    return table;
}

PriceTables ReadPrices(const JsonNode& root) {
    PriceTables tables;
    tables.file = root.file();
    for (int c = 0; c < PriceTables::kCategories; ++c)
        for (const JsonNode& price : root[PriceTables::names()[c]].elements())
            tables.prices[c].push_back(price.asInt());
    tables.winsPerUnlock = root["winsPerUnlock"].asInt();
    return tables;
}

}  // namespace icetag
