/*
 * Turns notes given in beats into sound mixed in one shared buffer. `melody` reads a text score
 * and `chord` a list of pitches; both go through `note`, which converts beats to a start frame and
 * seconds and picks the instrument's render method. Pitched notes get fresh oscillators and
 * filters, so they do not disturb each other, while snare and hat draw from the shared `noise_`,
 * which makes their sound depend on call order. With `lengthsOnly_` nothing is rendered, but
 * scores are still parsed and checked.
 */
#include "platform/audio/TuneSequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SynthFilter.h"

namespace icetag {

namespace {

std::size_t framesFor(double seconds, double rate) {
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

double parseLength(std::string_view text) {
    const std::string copy(text);
    std::size_t used = 0;
    const double value = std::stod(copy, &used);
    // `stod` stops at the first character it cannot use, so comparing the count rejects trailing
    // text such as "2x" or "1/2". Zero is refused as well as negative lengths.
    if (used != copy.size() || value <= 0.0) throw std::invalid_argument("bad length: " + copy);
    return value;
}

}  // namespace

TuneSequencer::TuneSequencer(int sampleRate, double bpm, double lengthBeats,
                             SampleBuffer::Ends ends, uint32_t seed, bool lengthsOnly)
    : rate_(sampleRate),
      secondsPerBeat_(60.0 / bpm),
      buffer_(sampleRate, framesFor(lengthBeats * 60.0 / bpm, sampleRate), ends),
      noise_(seed),
      lengthsOnly_(lengthsOnly) {}

std::size_t TuneSequencer::frameOfBeat(double beat) const {
    // Each start is rounded from the absolute beat, so rounding errors do not add up along a tune.
    // At 150 beats per minute and 44100 Hz, beat 0.75 is 0.3 s, frame 13230. Beats must not be
    // negative, since the frame is unsigned.
    return framesFor(beat * secondsPerBeat_, rate_);
}

double TuneSequencer::frequencyOf(int midiNote) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 is 880 Hz and 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

int TuneSequencer::midiFromName(std::string_view name) {
    // Semitones above C. A and B come out highest because an octave number changes at C, not at A.
    static const int kPitchClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note name: " + std::string(name));
    int pitch = kPitchClass[name[0] - 'A'];
    std::size_t pos = 1;
    // The size check above guarantees a second character. An accidental may cross the octave:
    // "Cb4" is 60 - 1 = 59, the same as "B3".
    if (name[pos] == '#') {
        ++pitch;
        ++pos;
    } else if (name[pos] == 'b') {
        --pitch;
        ++pos;
    }
    // What remains must be digits alone, so "C#" without an octave and negative octaves are
    // refused.
    const std::string octaveText(name.substr(pos));
    if (octaveText.empty() || !std::all_of(octaveText.begin(), octaveText.end(),
                                           [](char c) { return c >= '0' && c <= '9'; }))
        throw std::invalid_argument("bad note name: " + std::string(name));
    // "A4" gives 12 * 5 + 9 = 69 and "C5" gives 12 * 6 + 0 = 72.
    return 12 * (std::stoi(octaveText) + 1) + pitch;
}

void TuneSequencer::note(Instrument instrument, double beat, double lengthBeats, int midiNote,
                         float gain) {
    if (lengthsOnly_) return;
    const std::size_t start = frameOfBeat(beat);
    const double length = lengthBeats * secondsPerBeat_;
    const double frequency = frequencyOf(midiNote);
    switch (instrument) {
        case Instrument::Lead:
            renderLead(start, length, frequency, gain);
            break;
        case Instrument::Pluck:
            renderPluck(start, length, frequency, gain);
            break;
        case Instrument::Bass:
            renderBass(start, length, frequency, gain);
            break;
        case Instrument::Pad:
            renderPad(start, length, frequency, gain);
            break;
        case Instrument::Bell:
            renderBell(start, length, frequency, gain);
            break;
        // Drums have a fixed length and pitch, so `lengthBeats` and `midiNote` go unused for them.
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
            drum(instrument, beat, gain);
            break;
    }
}

void TuneSequencer::chord(Instrument instrument, double beat, double lengthBeats,
                          std::initializer_list<int> midiNotes, float gain) {
    for (int n : midiNotes) note(instrument, beat, lengthBeats, n, gain);
}

void TuneSequencer::drum(Instrument instrument, double beat, float gain) {
    const std::size_t start = frameOfBeat(beat);
    switch (instrument) {
        case Instrument::Kick:
            // The flag is tested inside each case, so an instrument that is not a drum still
            // throws when nothing is rendered.
            if (!lengthsOnly_) renderKick(start, gain);
            break;
        case Instrument::Snare:
            if (!lengthsOnly_) renderSnare(start, gain);
            break;
        case Instrument::Hat:
            if (!lengthsOnly_) renderHat(start, gain);
            break;
        default:
            throw std::invalid_argument("not a drum");
    }
}

// Plays entries of the form pitch/length one after another and returns the beat where the last one
// ends, so a caller can line up other parts. "C5/.25 r/.5 G5/1" from beat 0 puts C5 at 0 and G5 at
// 0.75, and returns 1.75. An empty score returns `beat` unchanged.
double TuneSequencer::melody(Instrument instrument, double beat, std::string_view score,
                             float gain) {
    std::size_t pos = 0;
    while (pos < score.size()) {
        if (score[pos] == ' ') {
            ++pos;
            continue;
        }
        // The last entry has no space after it, so `find` gives npos and the score's size is used
        // instead.
        const std::size_t end = std::min(score.find(' ', pos), score.size());
        const std::string_view token = score.substr(pos, end - pos);
        pos = end;
        const std::size_t slash = token.find('/');
        if (slash == std::string_view::npos)
            throw std::invalid_argument("score entry without length: " + std::string(token));
        const double length = parseLength(token.substr(slash + 1));
        const std::string_view pitch = token.substr(0, slash);
        // A rest only moves the beat on. The name is converted before `note` can return early, so
        // a misspelt pitch throws even with `lengthsOnly_`.
        if (pitch != "r") note(instrument, beat, length, midiFromName(pitch), gain);
        beat += length;
    }
    return beat;
}

void TuneSequencer::renderLead(std::size_t start, double length, double frequency, float gain) {
    const Envelope env{0.012, 0.12, 0.65, 0.08};
    Oscillator square(Waveform::Square, rate_, 0.3);
    Oscillator soft(Waveform::Triangle, rate_);
    SynthFilter tone(rate_);
    // The loop covers `env.tail(length)` rather than the bare length, and may run past the
    // buffer's end, where `add` cuts or wraps it.
    const std::size_t frames = framesFor(env.tail(length), rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        // Vibrato fades in on held notes only.
        const double depth = 0.006 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double f = frequency * (1.0 + depth * std::sin(2.0 * std::numbers::pi * 5.5 * t));
        const float raw = 0.55f * square.next(f) + 0.45f * soft.next(f);
        buffer_.add(start + i, 0.32f * gain * env.at(t, length) * tone.lowPass(raw, 3200.0));
    }
}

void TuneSequencer::renderPluck(std::size_t start, double length, double frequency, float gain) {
    Oscillator body(Waveform::Triangle, rate_);
    Oscillator edge(Waveform::Square, rate_, 0.5);
    SynthFilter tone(rate_);
    // Lets the string sound 0.2 s beyond the written length, overlapping the next note.
    const double ring = length + 0.2;
    const std::size_t frames = framesFor(ring, rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        const float raw = body.next(frequency) + 0.3f * edge.next(frequency);
        // The attack is bright at 4900 Hz and dulls quickly: after 0.08 s the cutoff is about 2370
        // Hz, and it settles towards 900.
        const double cutoff = 900.0 + 4000.0 * std::exp(-t / 0.08);
        const float env = percussive(t, 0.003, 0.2, ring);
        buffer_.add(start + i, 0.22f * gain * env * tone.lowPass(raw, cutoff));
    }
}

void TuneSequencer::renderBass(std::size_t start, double length, double frequency, float gain) {
    const Envelope env{0.005, 0.12, 0.75, 0.04};
    Oscillator body(Waveform::Triangle, rate_);
    Oscillator grit(Waveform::Saw, rate_);
    SynthFilter tone(rate_);
    const std::size_t frames = framesFor(env.tail(length), rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        const float raw = body.next(frequency) + 0.35f * grit.next(frequency);
        // The fixed 700 Hz cutoff keeps only the lower part of the saw's buzz, leaving the middle
        // range to other instruments.
        buffer_.add(start + i, 0.45f * gain * env.at(t, length) * tone.lowPass(raw, 700.0));
    }
}

void TuneSequencer::renderPad(std::size_t start, double length, double frequency, float gain) {
    const Envelope env{0.25, 0.3, 0.8, 0.35};
    // The outer voices are 0.4% flat and sharp, so 440 Hz is joined by 438.24 and 441.76, and the
    // slow beating thickens the sound.
    const double detune[3] = {-0.004, 0.0, 0.004};
    // Start phases a third of a cycle apart keep the three saws from jumping together at the
    // onset.
    Oscillator voices[3] = {Oscillator(Waveform::Saw, rate_, 0.5, 0.0),
                            Oscillator(Waveform::Saw, rate_, 0.5, 0.33),
                            Oscillator(Waveform::Saw, rate_, 0.5, 0.67)};
    SynthFilter tone(rate_);
    const std::size_t frames = framesFor(env.tail(length), rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        float raw = 0.0f;
        for (int v = 0; v < 3; ++v) raw += voices[v].next(frequency * (1.0 + detune[v]));
        // The weight is small because three voices are summed here and a chord adds several such
        // notes at once.
        buffer_.add(start + i, 0.07f * gain * env.at(t, length) * tone.lowPass(raw, 1400.0));
    }
}

void TuneSequencer::renderBell(std::size_t start, double length, double frequency, float gain) {
    Oscillator fundamental(Waveform::Sine, rate_);
    Oscillator octave(Waveform::Sine, rate_);
    Oscillator bright(Waveform::Sine, rate_);
    const double ring = length + 0.6;
    const std::size_t frames = framesFor(ring, rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        // Partials at one, two and three times the frequency, each weaker than the last and with
        // its own envelope, so the tone colour changes as the bell rings.
        const float value = percussive(t, 0.002, 0.45, ring) * fundamental.next(frequency) +
                            0.3f * percussive(t, 0.002, 0.2, ring) * octave.next(frequency * 2.0) +
                            0.15f * percussive(t, 0.001, 0.08, ring) * bright.next(frequency * 3.0);
        buffer_.add(start + i, 0.25f * gain * value);
    }
}

void TuneSequencer::renderKick(std::size_t start, float gain) {
    Oscillator body(Waveform::Sine, rate_);
    const double length = 0.35;
    const std::size_t frames = framesFor(length, rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        // The pitch drops from 155 Hz towards 45, reaching about 85 after 0.03 s; this fast fall
        // gives the drum its punch.
        const double f = 45.0 + 110.0 * std::exp(-t / 0.03);
        buffer_.add(start + i, 0.8f * gain * percussive(t, 0.001, 0.12, length) * body.next(f));
    }
}

void TuneSequencer::renderSnare(std::size_t start, float gain) {
    Oscillator body(Waveform::Sine, rate_);
    SynthFilter snap(rate_, 0.8);
    const double length = 0.25;
    const std::size_t frames = framesFor(length, rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        // Takes one noise value per frame from the shared generator, so an extra snare changes the
        // noise of the snares and hats rendered after it.
        const float rattle = snap.bandPass(noise_.next(), 1800.0);
        const float value = percussive(t, 0.001, 0.09, length) * rattle +
                            0.5f * percussive(t, 0.001, 0.05, length) * body.next(185.0);
        buffer_.add(start + i, 0.4f * gain * value);
    }
}

void TuneSequencer::renderHat(std::size_t start, float gain) {
    SynthFilter air(rate_);
    // The length is in seconds, not beats, so a hat sounds equally short at any tempo: 3528 frames
    // at 44100 Hz.
    const double length = 0.08;
    const std::size_t frames = framesFor(length, rate_);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate_;
        // Keeps mainly what lies above 7000 Hz, so the hat stays clear of the snare's band around
        // 1800 Hz.
        const float hiss = air.highPass(noise_.next(), 7000.0);
        buffer_.add(start + i, 0.14f * gain * percussive(t, 0.0005, 0.025, length) * hiss);
    }
}

}  // namespace icetag
