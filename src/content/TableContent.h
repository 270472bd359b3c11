#pragma once

#include <array>
#include <string>
#include <vector>

namespace icetag {

// The classic levels: level n is entry n - 1.
struct LevelRow {
    int time_limit = 0;
    int time_limit_for_ai = 0;
    int no_of_AI = 0;
    // The hiders' running speed against their own (1 when the row leaves it out).
    float hider_pace = 1;
};

struct LevelTable {
    std::string file;
    int max_levels = 0;
    // Past the last level the player goes round this many of the hardest rows.
    int encore_rows = 1;
    std::vector<LevelRow> levels;
};

// The knock-out stages, in play order. `timeLimit` is the stage clock in seconds of play: when
// it runs out, the quota is filled by rank.
struct StageRow {
    float scoreToAchive = 0;
    float aiScore = 0;
    int totalPlayersWhoCanQualify = 0;
    int timeLimit = 0;
};

// How the AI characters of the knock-out stages throw: the balls each starts with and the wait
// before each throw, drawn from [min, max] seconds.
struct AiThrowing {
    int startingBalls = 0;
    float minSeconds = 2, maxSeconds = 8;
};

struct StageTable {
    std::string file;
    std::vector<StageRow> stage;
    AiThrowing aiThrowing;
};

// The shop's prices, one table per item category in category order (gloves, body parts, hats,
// mouths, eyes); entry p is the price of item p.
struct PriceTables {
    static constexpr int kCategories = 5;
    // The tables' names in the price file.
    static const std::array<std::string, kCategories>& names();

    std::string file;
    std::array<std::vector<int>, kCategories> prices;
    // One classic or knock-out victory in this many unlocks an item (the results screen's
    // "NEW ITEM!"); the shop sells the rest.
    int winsPerUnlock = 1;
};

}  // namespace icetag
