#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/audio/SampleBuffer.h"
#include "platform/audio/SynthNoise.h"

namespace icetag {

enum class Instrument { Lead, Pluck, Bass, Pad, Bell, Kick, Snare, Hat };

// Places notes of a few synthesised instruments on a beat grid and renders them into one
// clip. In looping mode the length is a whole number of beats and tails wrap round, so the
// clip repeats without a seam.
class TuneSequencer {
  public:
    TuneSequencer(int sampleRate, double bpm, double lengthBeats, SampleBuffer::Ends ends,
                  uint32_t seed, bool lengthsOnly = false);

    void note(Instrument instrument, double beat, double lengthBeats, int midiNote,
              float gain = 1.0f);
    void chord(Instrument instrument, double beat, double lengthBeats,
               std::initializer_list<int> midiNotes, float gain = 1.0f);
    void drum(Instrument instrument, double beat, float gain = 1.0f);
    // Plays a score such as "E5/1 G5/.5 r/.5" (note or rest "r", then its length in beats)
    // from `beat` on; returns the beat after its last entry.
    double melody(Instrument instrument, double beat, std::string_view score, float gain = 1.0f);

    AudioClip render(std::string name, float peak) const { return buffer_.toClip(name, peak); }

    // "C4" is 60; sharps with '#', flats with 'b'. Throws on anything else.
    static int midiFromName(std::string_view name);
    static double frequencyOf(int midiNote);

  private:
    void renderLead(std::size_t start, double length, double frequency, float gain);
    void renderPluck(std::size_t start, double length, double frequency, float gain);
    void renderBass(std::size_t start, double length, double frequency, float gain);
    void renderPad(std::size_t start, double length, double frequency, float gain);
    void renderBell(std::size_t start, double length, double frequency, float gain);
    void renderKick(std::size_t start, float gain);
    void renderSnare(std::size_t start, float gain);
    void renderHat(std::size_t start, float gain);

    std::size_t frameOfBeat(double beat) const;

    double rate_;
    double secondsPerBeat_;
    SampleBuffer buffer_;
    SynthNoise noise_;
    bool lengthsOnly_;  // scores are still read, but nothing is rendered
};

}  // namespace icetag
