#include "platform/audio/ActionEffectSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/ClipNames.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SampleBuffer.h"
#include "platform/audio/SynthCurves.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthNoise.h"

namespace icetag {

namespace {

using synth::framesFor;
using synth::glide;
using synth::sine;

// Presses come often and sit well under the music; the match's moments a little louder.
constexpr float kPressPeak = 0.35f;
constexpr float kMomentPeak = 0.55f;
constexpr float kRewardPeak = 0.65f;

}  // namespace

AudioClip ActionEffectSynth::click() const {
    // A short, soft tick with a hint of body under it.
    const double length = 0.06;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0xC11Cu);
    SynthFilter tap(rate_, 1.5);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float tone = percussive(t, 0.001, 0.012, length) *
                           static_cast<float>(sine(glide(t, 1900.0, 1300.0, 0.03), t));
        const float click = percussive(t, 0.0005, 0.004, length) * tap.bandPass(noise.next(), 4000);
        out.add(i, tone + 0.6f * click);
    }
    return out.toClip(clips::kClick, kPressPeak);
}

AudioClip ActionEffectSynth::countTick() const {
    // A round wooden blip, one for each number.
    const double length = 0.22;
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator body(Waveform::Square, rate_, 0.4);
    Oscillator ring(Waveform::Sine, rate_);
    SynthFilter soft(rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float env = percussive(t, 0.002, 0.05, length);
        const float raw = 0.6f * soft.lowPass(body.next(880.0), 2500.0) + 0.5f * ring.next(1760.0);
        out.add(i, env * raw);
    }
    return out.toClip(clips::kCountTick, kMomentPeak);
}

AudioClip ActionEffectSynth::countGo() const {
    // A bright, higher chord with a slight lift: off you go.
    const double length = 0.6;
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator low(Waveform::Square, rate_, 0.5);
    Oscillator mid(Waveform::Triangle, rate_);
    Oscillator high(Waveform::Sine, rate_);
    SynthFilter soft(rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double lift = glide(t, 1.0, 1.03, 0.08);
        const float env = percussive(t, 0.004, 0.22, length);
        const float raw = 0.45f * soft.lowPass(low.next(1318.51 * lift), 4000.0) +
                          0.5f * mid.next(1661.22 * lift) + 0.4f * high.next(1975.53 * lift);
        out.add(i, env * raw);
    }
    return out.toClip(clips::kCountGo, kRewardPeak);
}

AudioClip ActionEffectSynth::throwWhoosh() const {
    // Air swept upwards past the ear as the ball leaves the hand.
    const double length = 0.28;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0x7A20u);
    SynthFilter air(rate_, 2.0);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double swell = std::min(1.0, t / 0.06);
        const float env =
            static_cast<float>(swell) * percussive(t - 0.06, 0.0, 0.08, length - 0.06);
        const float level = t < 0.06 ? static_cast<float>(swell * swell) : env;
        out.add(i, level * air.bandPass(noise.next(), glide(t, 700.0, 3200.0, length)));
    }
    return out.toClip(clips::kThrow, kMomentPeak);
}

AudioClip ActionEffectSynth::burst() const {
    // A ball of ice popping: a hard crunch, a low thud and a fast glassy ring.
    const double length = 0.4;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0xB125u);
    SynthFilter crunch(rate_, 1.2);
    Oscillator thud(Waveform::Sine, rate_);
    const double partials[3] = {2793.8, 3520.0, 4698.6};
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float hit = percussive(t, 0.0008, 0.03, length) *
                          crunch.bandPass(noise.next(), glide(t, 6000, 1800, 0.1));
        const float low =
            percussive(t, 0.001, 0.05, length) * thud.next(glide(t, 220.0, 70.0, 0.1));
        double ring = 0.0;
        for (int p = 0; p < 3; ++p)
            ring += percussive(t - 0.01 * p, 0.001, 0.06, length) * sine(partials[p], t);
        out.add(i, hit + 0.7f * low + 0.25f * static_cast<float>(ring));
    }
    return out.toClip(clips::kBurst, kMomentPeak);
}

AudioClip ActionEffectSynth::thaw() const {
    // Ice breaking off a character: a crack, then shards tinkling down in falling pitches.
    const double length = 0.7;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0x7A4Du);
    SynthFilter crack(rate_, 1.0);
    SynthFilter shard(rate_, 8.0);
    float impulse = 0.0f;
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float split =
            percussive(t, 0.0005, 0.02, length) * crack.highPass(noise.next(), 2500);
        const double density = 600.0 * std::exp(-t / 0.35);
        if (noise.unit() < density / rate_) impulse = noise.next();
        const float tinkle = percussive(t, 0.0, 0.25, length) *
                             shard.bandPass(impulse, glide(t, 5200, 2200, length));
        impulse *= 0.2f;
        out.add(i, split + 1.6f * tinkle);
    }
    return out.toClip(clips::kThaw, kMomentPeak);
}

AudioClip ActionEffectSynth::icePickup() const {
    // Three quick rising glassy notes: ice in the hand, unlike the coin's square ring.
    const double length = 0.42;
    const double notes[3] = {1046.5, 1568.0, 2093.0};
    SampleBuffer out(rate_, framesFor(length, rate_));
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        double sum = 0.0;
        for (int n = 0; n < 3; ++n) {
            const double start = 0.06 * n;
            const double local = t - start;
            const float env = percussive(local, 0.002, n == 2 ? 0.14 : 0.05, length - start);
            sum += env * (sine(notes[n], local) + 0.35 * sine(notes[n] * 2.76, local));
        }
        out.add(i, static_cast<float>(sum));
    }
    return out.toClip(clips::kIcePickup, kRewardPeak);
}

AudioClip ActionEffectSynth::purchase() const {
    // A register's ring: a rattle of coins, then two bright bells.
    const double length = 0.75;
    SampleBuffer out(rate_, framesFor(length, rate_));
    SynthNoise noise(0xCA54u);
    SynthFilter rattle(rate_, 3.0);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const float coins = percussive(t, 0.001, 0.04, 0.12) * rattle.bandPass(noise.next(), 5500);
        double bells = 0.0;
        for (const auto& [start, hz] : {std::pair{0.08, 1760.0}, std::pair{0.16, 2637.0}}) {
            const double local = t - start;
            bells += percussive(local, 0.001, 0.2, length - start) *
                     (sine(hz, local) + 0.4 * sine(hz * 2.0, local) + 0.2 * sine(hz * 3.01, local));
        }
        out.add(i, 0.6f * coins + 0.7f * static_cast<float>(bells));
    }
    return out.toClip(clips::kPurchase, kRewardPeak);
}

AudioClip ActionEffectSynth::qualified() const {
    // A short rising fanfare on a held top note: through to the next stage.
    const double length = 0.9;
    const double starts[4] = {0.0, 0.09, 0.18, 0.27};
    const double notes[4] = {783.99, 987.77, 1174.66, 1567.98};
    SampleBuffer out(rate_, framesFor(length, rate_));
    Oscillator lead(Waveform::Square, rate_, 0.3);
    Oscillator bell(Waveform::Sine, rate_);
    SynthFilter soft(rate_);
    for (std::size_t i = 0; !lengthsOnly_ && i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        int n = 0;
        while (n < 3 && t >= starts[n + 1]) ++n;
        const double local = t - starts[n];
        const bool last = n == 3;
        const Envelope env{0.005, 0.05, 0.6, 0.06};
        const float level = env.at(local, last ? length - starts[3] - 0.08 : 0.07);
        const float raw =
            soft.lowPass(lead.next(notes[n]), 3500.0) + 0.5f * bell.next(notes[n] * 2);
        out.add(i, level * raw);
    }
    return out.toClip(clips::kQualified, kRewardPeak);
}

}  // namespace icetag
