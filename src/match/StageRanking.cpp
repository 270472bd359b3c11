#include "match/StageRanking.h"

#include <algorithm>
#include <numeric>

namespace icetag {

std::vector<size_t> RankStandings(const std::vector<StageStanding>& standings) {
    std::vector<size_t> order(standings.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&standings](size_t a, size_t b) {
        const StageStanding &x = standings[a], &y = standings[b];
        if (x.score != y.score) return x.score > y.score;
        if (x.reachedFrame != y.reachedFrame) return x.reachedFrame < y.reachedFrame;
        return x.draw < y.draw;
    });
    return order;
}

}  // namespace icetag
