/*
 * Writes out the background tunes as note data and has TuneSequencer turn each into a looping
 * clip. A tune method sets up its own sequencer, places melody, bass, chords and drums by beat,
 * then renders under its clip name at the shared music peak. Bars are four beats long, so bar b
 * starts at beat 4.0 * b. The tunes share nothing but the sample rate and the lengths-only flag,
 * so they can be rendered in any order.
 */
#include "platform/audio/TuneSynth.h"

#include <array>

#include "platform/audio/ClipNames.h"
#include "platform/audio/TuneSequencer.h"

namespace icetag {

namespace {

// Music sits lower than effects so both gameplay layers plus effects stay clear of clipping.
constexpr float kMusicPeak = 0.45f;

// Harmony of one bar. The arpeggio has exactly four tones because arpeggiate indexes it with 0 to
// 3.
struct Bar {
    int bassRoot;            // midi
    std::array<int, 4> arp;  // chord tones, low to high
};

// Eighth-note arpeggio over one bar: up the chord and back.
void arpeggiate(TuneSequencer& seq, Instrument instrument, double barStart, const Bar& bar,
                float gain) {
    // Indices into the chord tones: {60, 64, 67, 72} plays as 60 64 67 72 67 64 67 64.
    static const int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    // Eight half-beat steps fill the four beats. A length of 0.45 leaves a small gap between
    // notes, and the last one ends at beat 3.95, inside its own bar.
    for (int i = 0; i < 8; ++i)
        seq.note(instrument, barStart + 0.5 * i, 0.45, bar.arp[kOrder[i]], gain);
}

}  // namespace

// Sixteen beats at 120 bpm make a loop of 8 seconds.
AudioClip TuneSynth::menu() const {
    TuneSequencer seq(rate_, 120.0, 16.0, SampleBuffer::Ends::Wrap, 11, lengthsOnly_);
    // C, A minor, F and G, with the bass an octave below the lowest arpeggio tone.
    const Bar bars[4] = {{48, {60, 64, 67, 72}},
                         {45, {57, 60, 64, 69}},
                         {41, {53, 57, 60, 65}},
                         {43, {55, 59, 62, 67}}};
    // The string pieces join into one score, so the space ending a piece keeps its last note apart
    // from the next. Each piece adds up to four beats, and the closing rest fills the last bar.
    seq.melody(Instrument::Lead, 0.0,
               "E5/1 G5/.5 E5/.5 D5/.5 C5/.5 D5/1 "
               "E5/1 C5/.5 A4/.5 C5/1 E5/1 "
               "F5/.5 A5/.5 G5/.5 F5/.5 E5/1 C5/1 "
               "D5/1 B4/.5 D5/.5 G5/1.5 r/.5");
    for (int b = 0; b < 4; ++b) {
        const double start = 4.0 * b;
        const int root = bars[b].bassRoot;
        seq.note(Instrument::Bass, start, 1.0, root);
        seq.note(Instrument::Bass, start + 1.5, 0.5, root);
        // Seven semitones up is the fifth and twelve the octave: root 48 gives 48, 48, 55, 60, 55
        // over the bar.
        seq.note(Instrument::Bass, start + 2.0, 1.0, root + 7);
        seq.note(Instrument::Bass, start + 3.0, 0.5, root + 12);
        seq.note(Instrument::Bass, start + 3.5, 0.5, root + 7);
        arpeggiate(seq, Instrument::Pluck, start, bars[b], 0.6f);
        for (int beat = 0; beat < 4; ++beat) {
            // Kick on the first and third beats, snare on the second and fourth, hat halfway
            // between beats.
            if (beat % 2 == 0) seq.drum(Instrument::Kick, start + beat, 0.6f);
            if (beat % 2 == 1) seq.drum(Instrument::Snare, start + beat, 0.45f);
            seq.drum(Instrument::Hat, start + beat + 0.5, 0.8f);
        }
    }
    return seq.render(clips::kMenuTune, kMusicPeak);
}

// Sixteen beats at 100 bpm last 9.6 seconds.
AudioClip TuneSynth::stageSelect() const {
    TuneSequencer seq(rate_, 100.0, 16.0, SampleBuffer::Ends::Wrap, 23, lengthsOnly_);
    const Bar bars[4] = {{41, {65, 69, 72, 77}},
                         {38, {62, 65, 69, 74}},
                         {46, {58, 62, 65, 70}},
                         {48, {60, 64, 67, 72}}};
    seq.melody(Instrument::Bell, 0.0,
               "A5/1.5 C6/.5 A5/1 F5/1 "
               "F5/1.5 A5/.5 D6/2 "
               "D6/1 C6/.5 Bb5/.5 A5/1 F5/1 "
               "G5/1.5 E5/.5 C5/1 r/1",
               1.2f);
    for (int b = 0; b < 4; ++b) {
        const double start = 4.0 * b;
        const int root = bars[b].bassRoot;
        seq.note(Instrument::Bass, start, 1.5, root);
        seq.note(Instrument::Bass, start + 1.5, 0.5, root + 7);
        seq.note(Instrument::Bass, start + 2.0, 1.0, root);
        seq.note(Instrument::Bass, start + 3.0, 1.0, root + 12);
        arpeggiate(seq, Instrument::Pluck, start, bars[b], 0.55f);
        // The three lowest tones are enough, as the fourth is the first an octave up. The pad
        // stops 0.4 beats before the next chord.
        seq.chord(Instrument::Pad, start, 3.6, {bars[b].arp[0], bars[b].arp[1], bars[b].arp[2]},
                  0.8f);
        seq.drum(Instrument::Kick, start, 0.5f);
        seq.drum(Instrument::Kick, start + 2.5, 0.4f);
        // Odd steps fall between the beats and are the louder ones.
        for (int e = 0; e < 8; ++e) seq.drum(Instrument::Hat, start + 0.5 * e, e % 2 ? 0.7f : 0.4f);
    }
    return seq.render(clips::kStageSelectTune, kMusicPeak);
}

AudioClip TuneSynth::gameplayBeat() const {
    TuneSequencer seq(rate_, kGameplayBpm, kGameplayBeats, SampleBuffer::Ends::Wrap, 37,
                      lengthsOnly_);
    // The same roots, in the same order, as the bars in gameplayLead. Change them together, or the
    // two layers no longer agree in harmony.
    const int roots[4] = {45, 41, 48, 43};
    // Semitones above the root for each half beat: root 45 plays 45 45 57 45 45 57 45 52.
    static const int kBassLine[8] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int b = 0; b < 4; ++b) {
        const double start = 4.0 * b;
        for (int e = 0; e < 8; ++e)
            seq.note(Instrument::Bass, start + 0.5 * e, 0.42, roots[b] + kBassLine[e],
                     e % 2 ? 0.8f : 1.0f);
        for (int beat = 0; beat < 4; ++beat) {
            seq.drum(Instrument::Kick, start + beat, 0.9f);
            if (beat % 2 == 1) seq.drum(Instrument::Snare, start + beat, 0.7f);
            seq.drum(Instrument::Hat, start + beat + 0.5, 0.9f);
            seq.drum(Instrument::Hat, start + beat + 0.75, 0.4f);
        }
    }
    // A snare fill leads back into the top of the loop.
    seq.drum(Instrument::Snare, 15.5, 0.5f);
    // With the regular snare on beat 15 this makes hits at 15, 15.5 and 15.75, closing up towards
    // the wrap at 16.
    seq.drum(Instrument::Snare, 15.75, 0.6f);
    return seq.render(clips::kGameplayBeat, kMusicPeak);
}

AudioClip TuneSynth::gameplayLead() const {
    TuneSequencer seq(rate_, kGameplayBpm, kGameplayBeats, SampleBuffer::Ends::Wrap, 41,
                      lengthsOnly_);
    // An arpeggio may start on a tone other than the root: the third bar is a C chord that begins
    // on its fifth, 67.
    const Bar bars[4] = {{45, {69, 72, 76, 81}},
                         {41, {65, 69, 72, 77}},
                         {48, {67, 72, 76, 79}},
                         {43, {67, 71, 74, 79}}};
    seq.melody(Instrument::Lead, 0.0,
               "A5/.5 C6/.5 B5/.5 A5/.5 E5/1 A5/1 "
               "F5/.5 A5/.5 C6/1 B5/.5 A5/.5 G5/1 "
               "E5/.5 G5/.5 C6/1 D6/.5 C6/.5 G5/1 "
               "B5/1 D6/.5 B5/.5 G5/1.5 r/.5",
               0.9f);
    for (int b = 0; b < 4; ++b) arpeggiate(seq, Instrument::Pluck, 4.0 * b, bars[b], 0.5f);
    return seq.render(clips::kGameplayLead, kMusicPeak);
}

// Eight beats at 120 bpm last 4 seconds.
AudioClip TuneSynth::victory() const {
    TuneSequencer seq(rate_, 120.0, 8.0, SampleBuffer::Ends::Wrap, 53, lengthsOnly_);
    seq.melody(Instrument::Lead, 0.0, "G5/1 C6/1 E6/1.5 D6/.5 C6/1 A5/1 B5/1.5 G5/.5");
    seq.chord(Instrument::Pad, 0.0, 3.8, {60, 64, 67});
    // The second bar is split in two, so these chords last half as long as the first. The bass
    // notes below change at the same beats.
    seq.chord(Instrument::Pad, 4.0, 1.9, {60, 65, 69});
    seq.chord(Instrument::Pad, 6.0, 1.9, {62, 67, 71});
    const Bar bars[2] = {{48, {72, 76, 79, 84}}, {41, {69, 72, 77, 81}}};
    for (int b = 0; b < 2; ++b) {
        const double start = 4.0 * b;
        arpeggiate(seq, Instrument::Bell, start, bars[b], 0.5f);
        for (int beat = 0; beat < 4; ++beat) {
            seq.drum(Instrument::Kick, start + beat, 0.6f);
            seq.drum(Instrument::Hat, start + beat + 0.5, 0.7f);
        }
    }
    seq.note(Instrument::Bass, 0.0, 3.8, 48);
    seq.note(Instrument::Bass, 4.0, 1.9, 41);
    seq.note(Instrument::Bass, 6.0, 1.9, 43);
    return seq.render(clips::kVictoryTune, kMusicPeak);
}

// At 76 bpm the eight beats last about 6.3 seconds.
AudioClip TuneSynth::defeat() const {
    TuneSequencer seq(rate_, 76.0, 8.0, SampleBuffer::Ends::Wrap, 67, lengthsOnly_);
    seq.melody(Instrument::Pluck, 0.0, "E5/1 C5/1 B4/1 A4/1 F4/1 A4/1 G#4/2", 1.2f);
    seq.chord(Instrument::Pad, 0.0, 3.8, {57, 60, 64});
    seq.chord(Instrument::Pad, 4.0, 1.9, {57, 62, 65});
    // The low 56 is the G# of the melody's last note an octave down. Ending at beat 7.6 leaves a
    // breath before the loop restarts.
    seq.chord(Instrument::Pad, 6.0, 1.6, {56, 59, 64});
    seq.note(Instrument::Bass, 0.0, 3.8, 45);
    seq.note(Instrument::Bass, 4.0, 1.9, 38);
    seq.note(Instrument::Bass, 6.0, 1.6, 40);
    return seq.render(clips::kDefeatTune, kMusicPeak);
}

}  // namespace icetag
