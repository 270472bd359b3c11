#include "platform/audio/SoundEffectSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipNames.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/SynthCurves.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"
#include "platform/audio/TuneSequencer.h"

namespace icetag {

namespace {

// `toClip` scales the loudest sample to this share of full scale, so the weights inside an effect
// set only the balance between its layers, not the clip's level.
constexpr float kEffectPeak = 0.7f;

using synth::framesFor;
using synth::glide;
using synth::sine;

}  // namespace

AudioClip SoundEffectSynth::coin() const {
    // Two quick rising square notes, the second ringing out.
    const double length = 0.32;
    // The second note starts at 75 ms. The same oscillators carry on across the change, so the
    // pitch jumps but the phase does not.
    const double split = 0.075;
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator square(Waveform::Square, rate_, 0.5);
    Oscillator shine(Waveform::Sine, rate_);
    SynthFilter tone(rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const bool second = t >= split;
        const double f = second ? 1318.51 : 987.77;
        // The second note's envelope counts from its own start. The first only ramps up over 3 ms,
        // which avoids a click, and holds until the split.
        const float env = second ? percussive(t - split, 0.0, 0.09, length - split)
                                 : std::min(1.0f, static_cast<float>(t / 0.003));
        const float raw = 0.7f * square.next(f) + 0.3f * shine.next(2.0 * f);
        out.add(i, env * tone.lowPass(raw, 6000.0));
    }
    return out.toClip(clips::kCoin, kEffectPeak);
}

AudioClip SoundEffectSynth::freeze() const {
    // Ice forming: a bright hiss closing down, ringing crystal partials and sparse crackles.
    const double length = 0.75;
    SampleBuffer out(rate_, framesFor(length, rate_));
    // The fixed seed makes the clip repeatable. Hiss and crackles draw from this one generator in
    // turn, so adding or removing a draw changes all later noise in the clip.
    SynthNoise noise(0xF2EE2Eu);
    SynthFilter hiss(rate_, 0.9);
    SynthFilter crackle(rate_, 6.0);
    const double partials[4] = {2093.0, 2637.0, 3136.0, 4186.0};
    float impulse = 0.0f;
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float fade = percussive(t, 0.004, 10.0, length);
        const float air = percussive(t, 0.004, 0.16, length) *
                          hiss.bandPass(noise.next(), glide(t, 9000, 2500, 0.4));
        double crystal = 0.0;
        for (int p = 0; p < 4; ++p) {
            // Each partial swings between 0.2 and 1.0 at its own rate, from 13 to 25 Hz, so they
            // do not pulse together.
            const double shimmer = 0.6 + 0.4 * sine(13.0 + 4.0 * p, t);
            // Each partial's envelope starts 20 ms after the one before. Because the sagging
            // frequency is multiplied by `t` again inside `sine`, the heard pitch falls by 6% per
            // second, twice the 3% written here.
            crystal += shimmer * percussive(t - 0.02 * p, 0.003, 0.18 + 0.05 * p, length) *
                       sine(partials[p] * (1.0 - 0.03 * t), t);
        }
        // Crackles thin out as the ice settles.
        const double density = 900.0 * std::exp(-t / 0.25);
        // The density is in crackles per second, so dividing by the rate gives the chance per
        // sample: at the start, 900 / 44100 is about 0.02.
        if (noise.unit() < density / rate_) impulse = noise.next();
        const float tick = crackle.bandPass(impulse, 3800.0 + 1200.0 * noise.unit());
        // The impulse shrinks to 0.3, then 0.09, so a crackle is a burst of a few samples that
        // sets the resonant filter ringing.
        impulse *= 0.3f;
        out.add(i, fade * (0.6f * air + 0.22f * static_cast<float>(crystal) + 1.2f * tick));
    }
    return out.toClip(clips::kFreeze, kEffectPeak);
}

AudioClip SoundEffectSynth::victorySting() const {
    // A rising major arpeggio landing on a held high note over the full chord.
    TuneSequencer seq(rate_, 150.0, 3.5, SampleBuffer::Ends::Cut, 71, lengthsOnly_);
    // Three quarter-beat notes and a two-beat one end at beat 2.75. The pad and bass start with
    // the high note at 0.75 and take their length from `end`, so they follow if the melody is
    // changed.
    const double end = seq.melody(Instrument::Lead, 0.0, "C5/.25 E5/.25 G5/.25 C6/2", 1.3f);
    seq.melody(Instrument::Bell, 0.0, "C6/.25 E6/.25 G6/.25 C7/1.5", 0.8f);
    seq.chord(Instrument::Pad, 0.75, end - 0.75, {60, 64, 67, 72}, 1.0f);
    seq.note(Instrument::Bass, 0.75, end - 0.75, 48);
    seq.drum(Instrument::Kick, 0.75, 0.7f);
    return seq.render(clips::kVictorySting, kEffectPeak);
}

AudioClip SoundEffectSynth::defeatSting() const {
    // Four sagging brassy notes, the last one wobbling down.
    const double length = 1.75;
    const double noteStarts[4] = {0.0, 0.3, 0.6, 0.9};
    const double notes[4] = {392.0, 369.99, 349.23, 329.63};
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator brass(Waveform::Saw, rate_);
    Oscillator body(Waveform::Square, rate_, 0.5);
    SynthFilter wah(rate_, 1.6);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        // Finds the latest note that has started: t = 0.65 gives n = 2 and a local time of 0.05.
        // Stopping at 3 keeps the index inside the table.
        int n = 0;
        while (n < 3 && t >= noteStarts[n + 1]) ++n;
        const double local = t - noteStarts[n];
        const bool last = n == 3;
        // The earlier notes take 0.26 s of their 0.3 s slots, leaving a small gap. The last gets
        // 1.75 - 0.9 - 0.05 = 0.8 s.
        const double noteLength = last ? length - noteStarts[3] - 0.05 : 0.26;
        double f = notes[n];
        // The last note sinks by 4% over 0.7 s, from 329.63 to about 316 Hz, with a 2% wobble five
        // times a second.
        if (last) f *= (1.0 - 0.04 * std::min(1.0, local / 0.7)) * (1.0 + 0.02 * sine(5.0, local));
        const Envelope env{0.02, 0.1, 0.75, 0.04};
        const float level = env.at(local, noteLength);
        // The filter opens with the envelope, up to 1950 Hz at level 1. On the last note the
        // opening also decays, so the tone darkens as it sags.
        const double cutoff = 350.0 + 1600.0 * level * (last ? std::exp(-local / 0.6) : 1.0);
        const float raw = brass.next(f) + 0.4f * body.next(f * 0.5);
        out.add(i, level * wah.lowPass(raw, cutoff));
    }
    return out.toClip(clips::kDefeatSting, kEffectPeak);
}

AudioClip SoundEffectSynth::portal() const {
    // Air through a resonant filter sweeping up and back down, with a phasing rising tone.
    const double length = 0.9;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0x9047A1u);
    SynthFilter sweep(rate_, 2.5);
    Oscillator toneA(Waveform::Sine, rate_);
    Oscillator toneB(Waveform::Sine, rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double rise = std::min(1.0, t / 0.35);
        const double swell = rise * percussive(t - 0.35, 0.0, 0.22, length - 0.35);
        // Squaring the rise makes the start gentler. It reaches 1 at 0.35 s, where the decaying
        // swell takes over.
        const double envelope = t < 0.35 ? rise * rise : swell;
        // Both sweeps meet at 4200 Hz, so the cutoff has no jump at 0.45 s.
        const double cutoff = t < 0.45 ? glide(t, 300.0, 4200.0, 0.45)
                                       : glide(t - 0.45, 4200.0, 900.0, length - 0.45);
        const float air = sweep.bandPass(noise.next(), cutoff);
        const double pitch = glide(t, 220.0, 880.0, length);
        // The second tone is 0.7% sharp, so the pair beats slowly at first, about 1.5 times a
        // second at 220 Hz, and faster as the pitch rises, about 6 times at 880 Hz.
        const float tone = 0.5f * (toneA.next(pitch) + toneB.next(pitch * 1.007));
        out.add(i, static_cast<float>(envelope) * (air + 0.25f * tone));
    }
    return out.toClip(clips::kPortal, kEffectPeak);
}

AudioClip SoundEffectSynth::bump() const {
    // A low thump with a springy wobble on top.
    const double length = 0.35;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0xB0B0u);
    SynthFilter click(rate_);
    Oscillator thump(Waveform::Sine, rate_);
    Oscillator spring(Waveform::Triangle, rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float body =
            percussive(t, 0.001, 0.08, length) * thump.next(glide(t, 170.0, 55.0, 0.12));
        // Swings the spring's pitch by 15% either way, between 280.5 and 379.5 Hz, 24 times a
        // second.
        const double wobble = 1.0 + 0.15 * sine(24.0, t);
        const float boing = percussive(t, 0.004, 0.1, length) * spring.next(330.0 * wobble);
        const float knock =
            percussive(t, 0.0005, 0.006, length) * click.lowPass(noise.next(), 3000);
        out.add(i, body + 0.35f * boing + 0.5f * knock);
    }
    return out.toClip(clips::kBump, kEffectPeak);
}

AudioClip SoundEffectSynth::empty() const {
    // Two dull, falling knocks: a hand that finds nothing to throw.
    const double length = 0.26;
    const double split = 0.11;
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator knock(Waveform::Square, rate_, 0.3);
    SynthFilter dull(rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const bool second = t >= split;
        const double start = second ? split : 0.0;
        const float env = percussive(t - start, 0.001, 0.05, length - start);
        const float raw = knock.next(second ? 196.0 : 262.0);
        out.add(i, env * dull.lowPass(raw, 1400.0));
    }
    return out.toClip(clips::kEmpty, kEffectPeak);
}

AudioClip SoundEffectSynth::respawn() const {
    // A quick upward pop and a small sparkle after it.
    const double length = 0.3;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0x90Bu);
    SynthFilter puff(rate_);
    Oscillator pop(Waveform::Sine, rate_);
    Oscillator sparkle(Waveform::Sine, rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        // The pitch climbs two octaves in 60 ms, passing 700 Hz halfway, and holds at 1400 Hz
        // while the sound dies away.
        const float body =
            percussive(t, 0.002, 0.06, length) * pop.next(glide(t, 350.0, 1400.0, 0.06));
        // The sparkle's envelope is shifted by 50 ms and its length shortened to match, so it
        // still finishes with the clip.
        const float shine = percussive(t - 0.05, 0.002, 0.05, length - 0.05) * sparkle.next(2093.0);
        const float air = percussive(t, 0.001, 0.01, length) * puff.lowPass(noise.next(), 2500.0);
        out.add(i, body + 0.4f * shine + 0.3f * air);
    }
    return out.toClip(clips::kRespawn, kEffectPeak);
}

AudioClip SoundEffectSynth::fall() const {
    // A descending slide whistle with a breath of air around it.
    const double length = 1.3;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0xFA11u);
    SynthFilter breath(rate_, 3.0);
    Oscillator whistle(Waveform::Sine, rate_);
    Oscillator overtone(Waveform::Sine, rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        // The glide reaches 250 Hz at 1.2 s and holds for the last 0.1 s; the 1.5% vibrato goes on
        // throughout.
        const double pitch = glide(t, 1600.0, 250.0, 1.2) * (1.0 + 0.015 * sine(6.0, t));
        // Ramps up over 30 ms and fades linearly over the last 0.25 s, so the long decay still
        // ends at zero: at 1.175 s the fade is 0.5.
        const float env = std::min(1.0f, static_cast<float>(t / 0.03)) *
                          percussive(t, 0.0, 2.0, length) *
                          static_cast<float>(std::clamp((length - t) / 0.25, 0.0, 1.0));
        const float tone = whistle.next(pitch) + 0.15f * overtone.next(pitch * 2.0);
        // The band follows the whistle's pitch, so the breath falls along with it.
        const float air = breath.bandPass(noise.next(), pitch);
        out.add(i, env * (tone + 0.3f * air));
    }
    return out.toClip(clips::kFall, kEffectPeak);
}

}  // namespace icetag
