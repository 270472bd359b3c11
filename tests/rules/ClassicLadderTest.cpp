#include <gtest/gtest.h>

#include "rules/ClassicLadder.h"
#include "rules/MatchState.h"

namespace icetag {
namespace {

TEST(ClassicLadder, LevelsPlayTheirRowsThenTheHardestRowsInTurn) {
    struct Case {
        int levelCount, encoreRows, level, row;
    };
    const Case cases[] = {
        {40, 10, 1, 1},   {40, 10, 40, 40}, {40, 10, 41, 31},
        {40, 10, 50, 40}, {40, 10, 51, 31}, {40, 10, 1000000, 31 + (1000000 - 41) % 10},
        {40, 1, 41, 40},  {40, 1, 99, 40},  // one encore row: the last, again and again
        {3, 10, 4, 1},    {3, 0, 4, 3},     // encore rows kept within the table
        {40, 10, 0, 0},   {40, 10, -5, 0},  {0, 10, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ((ClassicLadder{c.levelCount, c.encoreRows}.rowFor(c.level)), c.row)
            << c.levelCount << " levels, " << c.encoreRows << " encore rows, level " << c.level;
}

TEST(ClassicLadder, TheDirectorPlaysTheEncoreRowPastTheLastLevel) {
    MatchState state;
    for (int hiders = 1; hiders <= 5; ++hiders) state.levels.push_back({60, 60, hiders});
    state.max_levels = 4;  // the fifth row is never played
    state.encore_rows = 2;
    const std::pair<int, int> levelsAndHiders[] = {{1, 1}, {4, 4}, {5, 3}, {6, 4}, {7, 3}};
    for (const auto& [level, hiders] : levelsAndHiders) {
        state.current_level = level;
        ASSERT_NE(state.currentLevel(), nullptr) << level;
        EXPECT_EQ(state.currentLevel()->no_of_AI, hiders) << level;
    }
    state.current_level = 0;
    EXPECT_EQ(state.currentLevel(), nullptr);
    state.levels.clear();
    state.current_level = 1;
    EXPECT_EQ(state.currentLevel(), nullptr);
}

}  // namespace
}  // namespace icetag
