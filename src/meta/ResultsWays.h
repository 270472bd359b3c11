#pragma once

namespace icetag {

// Which ways on a results screen offers: a classic win leads on to the next level or plays
// the same one again, a classic loss plays it again, a knock-out run starts a fresh lobby;
// HOME is always there. While the first-run shop step is pending, a hint points at HOME.
struct ResultsWays {
    bool classic = false;
    bool won = false;
    bool shopFirst = false;
};

}  // namespace icetag
