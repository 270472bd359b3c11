#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"

namespace icetag {
namespace {

TEST(Random, IntegerRangeExcludesMaxAndEqualBoundsGiveMin) {
    Random r(7);
    bool seen[3] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen[v] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(5, 2);  // reversed: (2, 5]
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST(Random, FloatRangeReachesBothEnds) {
    Random r(3);
    float lo = 10, hi = -10;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(4.f, 7.5f);
        ASSERT_GE(v, 4.f);
        ASSERT_LE(v, 7.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 4.001f);
    EXPECT_GT(hi, 7.499f);
    // The lattice's ends come up at about 1 in 2^24; a tiny range shows both quickly.
    Random e(1);
    bool minSeen = false, maxSeen = false;
    for (int i = 0; i < 1 << 26 && !(minSeen && maxSeen); ++i) {
        float v = e.Range(0.f, 1.f);
        minSeen |= v == 0.f;
        maxSeen |= v == 1.f;
    }
    EXPECT_TRUE(minSeen && maxSeen);
}

TEST(Random, SameSeedSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// A seed and a script give the same trace in every build, whatever C++ library it has:
// the draws are pinned, not left to the library's distributions.
TEST(Random, DrawsArePinnedForASeed) {
    Random r(2024);
    std::vector<int> ints;
    for (int i = 0; i < 4; ++i) ints.push_back(r.Range(-5, 100));
    for (int i = 0; i < 2; ++i) ints.push_back(r.Range(10, 3));
    EXPECT_EQ(ints, (std::vector<int>{59, 78, 22, 30, 4, 4}));
    EXPECT_EQ(r.Range(0.f, 1.f), 0.936450779f);
    EXPECT_EQ(r.Range(0.f, 1.f), 0.566819847f);
    EXPECT_EQ(r.Range(0.f, 1.f), 0.233465195f);
    EXPECT_EQ(r.Range(-2147483647 - 1, 2147483647), 147018653);
}

TEST(Random, LerpClampsItsFactor) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 3), 4);
}

}  // namespace
}  // namespace icetag
