/*
 * Checks how a TuneSequencer turns text into notes and notes into sound. The first tests feed in
 * note names and melody strings; the last renders one short note twice, once for each way of
 * treating a tail that passes the clip's end, and looks at the start of the clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/TuneSequencer.h"

namespace icetag {
namespace {

TEST(TuneSequencerTest, NoteNames) {
    // C4 is 60 and each octave adds 12, so C10 is 60 + 6 * 12 = 132.
    const std::pair<const char*, int> cases[] = {
        {"C4", 60}, {"A4", 69}, {"C#4", 61}, {"Bb5", 82}, {"G#4", 68}, {"C10", 132},
    };
    for (auto [name, midi] : cases) EXPECT_EQ(TuneSequencer::midiFromName(name), midi) << name;
    for (const char* bad : {"", "H4", "C", "c4", "C#", "Cx4", "B-1"})
        EXPECT_THROW(TuneSequencer::midiFromName(bad), std::invalid_argument) << bad;
    EXPECT_NEAR(TuneSequencer::frequencyOf(69), 440.0, 1e-9);
    EXPECT_NEAR(TuneSequencer::frequencyOf(57), 220.0, 1e-9);
}

TEST(TuneSequencerTest, MelodyAdvancesByItsLengthsAndRejectsBadEntries) {
    TuneSequencer seq(8000, 120.0, 8.0, SampleBuffer::Ends::Cut, 1);
    // The result is the position after the last entry, rests included: 1 + 1 + 0.5 + 0.25.
    EXPECT_DOUBLE_EQ(seq.melody(Instrument::Lead, 1.0, "C4/1 r/.5  E4/.25"), 2.75);
    EXPECT_THROW(seq.melody(Instrument::Lead, 0.0, "C4"), std::invalid_argument);
    EXPECT_THROW(seq.melody(Instrument::Lead, 0.0, "C4/0"), std::invalid_argument);
    EXPECT_THROW(seq.melody(Instrument::Lead, 0.0, "C4/1x"), std::invalid_argument);
}

// Energy in the first tenth of the clip, where only a wrapped tail can land.
double headEnergy(SampleBuffer::Ends ends) {
    TuneSequencer seq(8000, 60.0, 1.0, ends, 1);
    // Runs from 0.8 to 1.3, so 0.3 of it passes the clip's end at 1.0.
    seq.note(Instrument::Bass, 0.8, 0.5, 45);
    AudioClip clip = seq.render("t", 0.5f);
    double sum = 0;
    for (std::size_t i = 0; i < clip.frameCount() / 10; ++i)
        sum += std::abs(static_cast<double>(clip.samples()[i]));
    return sum;
}

TEST(TuneSequencerTest, LoopingTunesWrapTailsOntoTheirStart) {
    EXPECT_GT(headEnergy(SampleBuffer::Ends::Wrap), 1000.0);
    EXPECT_EQ(headEnergy(SampleBuffer::Ends::Cut), 0.0);
}

}  // namespace
}  // namespace icetag
