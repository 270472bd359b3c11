/*
 * Checks the path from a clip to SDL's mixer: encoding it as WAV bytes, playing it on a
 * MixerAudioDevice, and choosing between that device and the silent one. SDL_AUDIODRIVER is
 * overridden in each device test, with the dummy driver to let opening work or an unknown name to
 * make it fail. The mixer belongs to the whole process, so a device has to be closed before the
 * next can open, and a failed open must give back its hold on SDL's audio.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/audio/AudioDeviceFactory.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/WavEncoder.h"
#include "support/EnvironmentOverride.h"

namespace icetag {
namespace {

using testing::EnvironmentOverride;

TEST(WavEncoderTest, WritesAPcmHeaderAndLittleEndianSamples) {
    const AudioClip clip("c", 22050, {0x0102, -2});
    const auto wav = encodeWav(clip);
    // A 44-byte header, then two samples of two bytes each.
    ASSERT_EQ(wav.size(), 48u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);                       // mono
    // Low byte first: 22050 is 0x5622, stored as 0x22, 0x56. The two upper bytes of the field are
    // not looked at.
    EXPECT_EQ(wav[24] | (wav[25] << 8), 22050);  // rate
    EXPECT_EQ(wav[34], 16);                      // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(wav[40], 4);  // data bytes
    const std::vector<uint8_t> data(wav.begin() + 44, wav.end());
    // 0x0102 is stored as 02 01, and -2, which is 0xFFFE in 16 bits, as FE FF.
    EXPECT_EQ(data, (std::vector<uint8_t>{0x02, 0x01, 0xFE, 0xFF}));
}

TEST(MixerAudioDeviceTest, PlaysLoopsAndOneShotsOnTheDummyDriver) {
    // SDL's dummy driver plays into nothing, in real time.
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto device = MixerAudioDevice::open(error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->session().driver(), "dummy");
    EXPECT_EQ(device->kind(), "mixer");

    std::string secondError;
    // The first device is still open, so the second open has to fail, and say why, without
    // disturbing the first.
    EXPECT_EQ(MixerAudioDevice::open(secondError), nullptr) << "the mixer is process-wide";
    EXPECT_FALSE(secondError.empty());

    ClipLibrary clips(22050);
    const auto music = device->addSource("bgm_audio");
    const auto sfx = device->addSource("main_audio");
    device->play(music, clips.get(clips::kGameplayBeat), true, 0.5f);
    EXPECT_TRUE(device->isPlaying(music));
    EXPECT_FALSE(device->isPlaying(sfx));

    // More overlapping one-shots than the mixer starts with channels for.
    const int startChannels = device->channelCount();
    // Four more than the starting channels, beside the music, so the device has to add channels to
    // sound them together.
    for (int i = 0; i < startChannels + 4; ++i)
        device->playOneShot(sfx, clips.get(clips::kCoin), 1.0f, 0.8f);
    EXPECT_GT(device->channelCount(), startChannels);
    EXPECT_TRUE(device->isPlaying(music)) << "one-shots never take the music's channel";
    // The beat and the coin: a clip played many times is converted once.
    EXPECT_EQ(device->cachedChunks(), 2u);

    device->setVolume(music, 0.1f);
    device->stop(music);
    EXPECT_FALSE(device->isPlaying(music));

    // A short clip on the main voice ends by itself.
    device->play(sfx, clips.get(clips::kBump), false, 1.0f);
    EXPECT_TRUE(device->isPlaying(sfx));
    // The dummy driver keeps real time, so the end has to be waited for. The deadline turns a clip
    // that never ends into a failed check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->isPlaying(sfx) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(device->isPlaying(sfx));

    device->removeSource(music);
    device->removeSource(sfx);
    device->play(music, clips.get(clips::kCoin), false, 1.0f);
    // The id is no longer known after removal, so playing on it does nothing.
    EXPECT_FALSE(device->isPlaying(music));
}

TEST(MixerAudioDeviceTest, ReopensAfterClosing) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    // The device is destroyed at the end of each pass. If that left the mixer held, the second
    // open would fail.
    for (int i = 0; i < 2; ++i) {
        std::string error;
        auto device = MixerAudioDevice::open(error);
        ASSERT_TRUE(device) << error;
        const auto s = device->addSource("s");
        // One second of silence, looped so that it cannot run out before the check.
        device->play(s, std::make_shared<const AudioClip>("c", 22050, std::vector<int16_t>(22050)),
                     true, 1.0f);
        EXPECT_TRUE(device->isPlaying(s));
    }
}

// The caller (the window's set-up) lets go of SDL's audio after a failed open, beside other
// work: until then the subsystem stays held, and letting go twice lets go once.
TEST(MixerAudioDeviceTest, AFailedOpenCanLeaveLettingGoOfTheAudioSubsystemToTheCaller) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    MixerSession::Options nine;
    nine.outputChannels = 9;                                            // no driver takes nine
    // SDL counts the holds on a subsystem and shuts it down when the last one goes. With this one
    // the failed open's hold makes two.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();  // someone else's hold
    std::string error;
    MixerSession::Release release;
    // Because a place for the release is passed in, the failed open keeps its hold and hands over
    // the means to drop it.
    ASSERT_EQ(MixerAudioDevice::open(error, nine, &release), nullptr);
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(release);
    release();
    release();
    // Two holds less one leaves the subsystem up. Had the second call counted as well, none would
    // be left.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the other hold was let go of too";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The test has now dropped its own hold, so a subsystem still up would mean the release did
    // nothing.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the release let go of the failed open's hold";

    ASSERT_EQ(MixerAudioDevice::open(error, nine), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "let go at once when the caller takes nothing";
    // The failures before it must not stand in the way of an ordinary open.
    EXPECT_TRUE(MixerAudioDevice::open(error)) << error;
}

TEST(AudioDeviceFactoryTest, FallsBackToSilenceWhenNoDeviceOpens) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "no_such_driver");
    std::ostringstream diagnostics;
    auto device = openAudioDevice(AudioOutput::Speakers, diagnostics);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->kind(), "null");
    const std::string said = diagnostics.str();
    EXPECT_NE(said.find("cannot open the sound device"), std::string::npos) << said;
    // One line break: the failure is reported on a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(AudioDeviceFactoryTest, SilentOutputNeverTouchesTheDevice) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "no_such_driver");
    std::ostringstream diagnostics;
    EXPECT_EQ(openAudioDevice(AudioOutput::Silent, diagnostics)->kind(), "null");
    // The driver name is one that cannot open, so an attempt would have left a message, as in the
    // test above.
    EXPECT_TRUE(diagnostics.str().empty());
}

TEST(AudioDeviceFactoryTest, SpeakersOpenTheMixerWhenADriverWorks) {
    EnvironmentOverride driver("SDL_AUDIODRIVER", "dummy");
    std::ostringstream diagnostics;
    EXPECT_EQ(openAudioDevice(AudioOutput::Speakers, diagnostics)->kind(), "mixer");
    EXPECT_TRUE(diagnostics.str().empty());
}

}  // namespace
}  // namespace icetag
