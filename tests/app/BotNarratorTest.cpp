#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/BotNarrator.h"

namespace icetag {
namespace {

using End = BotNarrator::StageResult::End;

// The bot's account of a knock-out run must agree with itself line by line: a stage it left
// is not one it went through, and the summary says how the run ended.
TEST(BotNarrator, AKnockOutRunIsToldAsItWentAndTheSummaryAddsUp) {
    struct Case {
        const char* name;
        std::vector<BotNarrator::StageResult> stages;
        bool won;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"left in a stage it had qualified in",
         {{1, End::Qualified, 3, 10, 41.2, false, true},
          {2, End::OnRank, 0, 7, 90.4, true, false},
          {3, End::Left, 0, 3, 242, false, true}},
         false,
         "Knock-out stage 1: qualified 3rd of 10, stage over after 41 s\n"
         "Knock-out stage 2: qualified on rank when the clock ran out after 90 s\n"
         "Knock-out stage 3: had qualified, but the stage did not end after 242 s; left it\n"
         "Knock-out: left the run in stage 3\n"
         "Autoplay knockout at skill 0.50 done in 7 min 0 s: 2 / 3 knock-out stages qualified "
         "(left in stage 3); 0 coins\n"},
        {"knocked out on the clock",
         {{1, End::KnockedOut, 0, 10, 90.1, true, false}},
         false,
         "Knock-out stage 1: knocked out when the clock ran out after 90 s, 10 qualified\n"
         "Knock-out: out of the run in stage 1\n"
         "Autoplay knockout at skill 0.50 done in 7 min 0 s: 0 / 1 knock-out stages qualified "
         "(out in stage 1); 0 coins\n"},
        {"won",
         {{1, End::Qualified, 1, 10, 20, false, true},
          {2, End::Qualified, 7, 7, 33, false, false},
          {3, End::Qualified, 2, 3, 61, true, true}},
         true,
         "Knock-out stage 1: qualified 1st of 10, stage over after 20 s\n"
         "Knock-out stage 2: qualified 7th of 7, stage over after 33 s\n"
         "Knock-out stage 3: qualified 2nd of 3, stage over when the clock ran out after 61 s\n"
         "Knock-out: won the run\n"
         "Autoplay knockout at skill 0.50 done in 7 min 0 s: 3 / 3 knock-out stages qualified "
         "(run won); 0 coins\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        BotNarrator narrator(&out);
        for (const BotNarrator::StageResult& stage : c.stages) narrator.knockOutStage(stage);
        narrator.knockOutRun(c.won, 0);
        narrator.summary("knockout", 0.5, 420, 0);
        EXPECT_EQ(out.str(), c.expected);
    }
}

}  // namespace
}  // namespace icetag
