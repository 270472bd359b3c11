/*
 * Checks AudioService in its two set-ups. The service an Engine supplies by itself is silent and
 * holds blank clips of the proper length, so timing still works. One provided for speakers opens
 * the mixer, and AudioSource components then play through it as frames run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"
#include "platform/core/Engine.h"
#include "support/EnvironmentOverride.h"

namespace icetag {
namespace {

using testing::EnvironmentOverride;

TEST(AudioServiceTest, SilentLibraryKeepsClipLengths) {
    Engine engine;
    auto& audio = engine.service<AudioService>();
    EXPECT_EQ(audio.clips().sampleRate(), AudioService::kSilentSampleRate);
    ClipLibrary full;
    for (const std::string& name : ClipLibrary::names()) {
        SCOPED_TRACE(name);
        // The two libraries may use different sample rates, so a length rounded to whole samples
        // can differ slightly; a millisecond covers that.
        EXPECT_NEAR(audio.clips().get(name)->durationSeconds(), full.get(name)->durationSeconds(),
                    1e-3);
        // Nothing is synthesised for a device nobody hears.
        const auto& samples = audio.clips().get(name)->samples();
        EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](int16_t s) { return s == 0; }));
    }
}

TEST(AudioServiceTest, SourcesPlayThroughTheMixerOnTheDummyDriver) {
    // Declared outside the inner block so that the engine and its mixer are gone before the
    // variable is put back.
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    {
        Engine engine;
        std::ostringstream diagnostics;
        auto& audio = engine.provide(
            std::make_unique<AudioService>(engine, AudioOutput::Speakers, diagnostics));
        // An assertion, because a fallback to the silent device would let the checks below pass
        // without the mixer.
        ASSERT_EQ(audio.device().kind(), "mixer") << diagnostics.str();
        EXPECT_EQ(audio.clips().sampleRate(), ClipLibrary::kDefaultSampleRate);

        auto& music = engine.CreateObject("bgm_audio").addComponent<AudioSource>();
        music.clip = audio.clips().get(clips::kMenuTune);
        music.loop = true;
        music.volume = 0.4f;
        music.Play();
        auto& sfx = engine.CreateObject("main_audio").addComponent<AudioSource>();
        sfx.PlayOneShot(audio.clips().get(clips::kCoin));
        for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60.0);
        EXPECT_TRUE(music.isPlaying());
        music.gameObject().SetActive(false);
        // Deactivating the object stops the voice at once, with no frame in between.
        EXPECT_FALSE(music.isPlaying());
    }
}

}  // namespace
}  // namespace icetag
