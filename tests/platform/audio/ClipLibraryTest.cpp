#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/TuneSynth.h"

namespace icetag {
namespace {

// What one clip is held to. Tunes have equal bounds, so their length is fixed but for a small
// rounding margin: 16 beats at 140 is 16 x 60 / 140, about 6.857 s.
struct ClipCase {
    const char* name;
    bool tune;
    double minSeconds;
    double maxSeconds;
};

// Tunes must be a whole number of bars at their tempo; effects just need a sensible length.
const ClipCase kCases[] = {
    {clips::kCoin, false, 0.2, 0.5},
    {clips::kFreeze, false, 0.4, 1.2},
    {clips::kVictorySting, false, 1.0, 2.5},
    {clips::kDefeatSting, false, 1.0, 2.5},
    {clips::kPortal, false, 0.5, 1.5},
    {clips::kBump, false, 0.15, 0.6},
    {clips::kRespawn, false, 0.15, 0.6},
    {clips::kFall, false, 0.8, 2.0},
    {clips::kEmpty, false, 0.15, 0.5},
    {clips::kClick, false, 0.03, 0.12},
    {clips::kCountTick, false, 0.1, 0.4},
    {clips::kCountGo, false, 0.3, 0.9},
    {clips::kThrow, false, 0.15, 0.5},
    {clips::kBurst, false, 0.2, 0.6},
    {clips::kThaw, false, 0.3, 1.0},
    {clips::kIcePickup, false, 0.2, 0.6},
    {clips::kPurchase, false, 0.4, 1.0},
    {clips::kQualified, false, 0.5, 1.2},
    {clips::kMenuTune, true, 8.0, 8.0},         // 16 beats at 120
    {clips::kStageSelectTune, true, 9.6, 9.6},  // 16 beats at 100
    {clips::kGameplayBeat, true, 16 * 60.0 / 140, 16 * 60.0 / 140},
    {clips::kGameplayLead, true, 16 * 60.0 / 140, 16 * 60.0 / 140},
    {clips::kVictoryTune, true, 4.0, 4.0},  // 8 beats at 120
    {clips::kDefeatTune, true, 8 * 60.0 / 76, 8 * 60.0 / 76},
};

// Root mean square, a measure of loudness. The squares are summed as doubles, so long clips do not
// overflow. Needs at least one sample, or it divides zero by zero.
double rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / s.size());
}

int peak(const std::vector<int16_t>& s) {
    int p = 0;
    // Widened to int first, so that -32768 gives 32768, which 16 bits cannot hold.
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// The jump between neighbouring samples that only 1 in 200 exceeds.
int typicalLargeStep(const std::vector<int16_t>& s) {
    // One step fewer than there are samples, so the clip needs at least two.
    std::vector<int> steps(s.size() - 1);
    for (std::size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::abs(s[i] - s[i - 1]);
    // For 1001 samples there are 1000 steps, and this points at index 995. nth_element then puts
    // there the value a full sort would, without sorting the rest.
    auto nth = steps.begin() + steps.size() * 995 / 1000;
    std::nth_element(steps.begin(), nth, steps.end());
    return *nth;
}

class ClipLibraryTest : public ::testing::Test {
  protected:
    ClipLibrary library;
};

TEST_F(ClipLibraryTest, EveryClipIsAudibleUnclippedAndOfTheRightLength) {
    // A clip added to the library without a row in the table fails here rather than going
    // unchecked.
    ASSERT_EQ(ClipLibrary::names().size(), std::size(kCases));
    for (const ClipCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto clip = library.get(c.name);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->sampleRate(), ClipLibrary::kDefaultSampleRate);
        EXPECT_GE(clip->durationSeconds(), c.minSeconds - 1e-4);
        EXPECT_LE(clip->durationSeconds(), c.maxSeconds + 1e-4);
        const auto& s = clip->samples();
        // That is about 983 out of 32767. The peak below must reach about 9830 yet stay under
        // 32000.
        EXPECT_GT(rms(s), 0.03 * 32767) << "too quiet";
        EXPECT_GT(peak(s), 0.3 * 32767);
        EXPECT_LT(peak(s), 32000) << "at or near full scale";
    }
}

TEST_F(ClipLibraryTest, EffectsStartAndEndInSilence) {
    for (const ClipCase& c : kCases) {
        if (c.tune) continue;
        SCOPED_TRACE(c.name);
        const auto& s = library.get(c.name)->samples();
        // A clip that starts or stops far from zero makes a click; 200 is under one percent of
        // full scale.
        EXPECT_LT(std::abs(s.front()), 200);
        EXPECT_LT(std::abs(s.back()), 200);
    }
}

TEST_F(ClipLibraryTest, TunesLoopWithoutASeam) {
    for (const ClipCase& c : kCases) {
        if (!c.tune) continue;
        SCOPED_TRACE(c.name);
        const auto& s = library.get(c.name)->samples();
        // When the tune loops, the last sample is followed by the first. That jump is held against
        // the tune's own larger steps, since a fixed limit would not suit both soft and bright
        // sounds.
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, typicalLargeStep(s)) << "first " << s.front() << " last " << s.back();
        // Sound carries across the loop point rather than dying away before it.
        const std::size_t window = 2205;
        std::vector<int16_t> end(s.end() - window, s.end());
        std::vector<int16_t> start(s.begin(), s.begin() + window);
        // About 164 out of 32767, low enough for a quiet passage but not for a faded-out end.
        EXPECT_GT(rms(end), 0.005 * 32767);
        EXPECT_GT(rms(start), 0.005 * 32767);
    }
}

TEST_F(ClipLibraryTest, GameplayLayersStayInStep) {
    // The counts must match exactly: looping side by side, the layers would drift further apart on
    // each pass by whatever they differ.
    EXPECT_EQ(library.get(clips::kGameplayBeat)->frameCount(),
              library.get(clips::kGameplayLead)->frameCount());
}

TEST_F(ClipLibraryTest, BuildsAreIdenticalAcrossLibraries) {
    ClipLibrary other;
    for (const std::string& name : ClipLibrary::names()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(library.get(name)->samples(), other.get(name)->samples());
    }
}

TEST_F(ClipLibraryTest, BuildsEachClipOnceOnDemand) {
    EXPECT_EQ(library.builtCount(), 0u);
    auto first = library.get(clips::kCoin);
    auto second = library.get(clips::kCoin);
    // The same object, not an equal copy: callers share one clip.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(library.builtCount(), 1u);
}

TEST_F(ClipLibraryTest, UnknownNamesAreReported) {
    EXPECT_FALSE(ClipLibrary::knows("sfx_nope"));
    EXPECT_EQ(library.find("sfx_nope"), nullptr);
    // Where find answers with null, get throws, and the message has to name the clip that was
    // asked for.
    try {
        library.get("sfx_nope");
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("sfx_nope"), std::string::npos);
    }
    // The failed requests leave nothing behind in the library.
    EXPECT_EQ(library.builtCount(), 0u);
}

TEST(ClipLibraryRateTest, LowerSampleRateKeepsDurations) {
    ClipLibrary low(22050);
    auto tune = low.get(clips::kMenuTune);
    EXPECT_EQ(tune->sampleRate(), 22050);
    // 16 beats at 120 last 8 s, so half a minute's guesswork is not needed: 8 x 22050 = 176400
    // frames.
    EXPECT_EQ(tune->frameCount(), 8u * 22050u);
}

}  // namespace
}  // namespace icetag
