/*
 * Checks the silent audio device, which keeps a record of requests and works out from clip lengths
 * what would still be sounding. Sources are added first and then named by the id that returns.
 * Time moves only when a test calls advance, so clip endings are exact and need no waiting.
 */
#include <gtest/gtest.h>

#include "platform/audio/NullAudioDevice.h"

namespace icetag {
namespace {

using Kind = AudioEvent::Kind;

// At 1000 samples a second, 0.25 s becomes 250 samples. The sample values play no part in these
// tests.
std::shared_ptr<const AudioClip> clipOf(const char* name, double seconds) {
    return std::make_shared<const AudioClip>(name, 1000,
                                             std::vector<int16_t>(std::size_t(seconds * 1000), 1));
}

class NullAudioDeviceTest : public ::testing::Test {
  protected:
    NullAudioDevice device;
    std::shared_ptr<const AudioClip> tune = clipOf("tune", 2.0);
    std::shared_ptr<const AudioClip> blip = clipOf("blip", 0.25);
};

TEST_F(NullAudioDeviceTest, RecordsPlaysStopsAndOneShotsInOrder) {
    const auto music = device.addSource("bgm_audio");
    const auto sfx = device.addSource("main_audio");
    device.play(music, tune, true, 0.7f);
    device.playOneShot(sfx, blip, 0.5f, 1.0f);
    device.playOneShot(sfx, blip, 0.5f, 0.5f);
    device.stop(music);
    // A one-shot is recorded at its two factors multiplied, 0.5 x 0.5 = 0.25 for the second. The
    // Stop carries the clip and volume that were playing, but its loop flag is false.
    const std::vector<AudioEvent> expected = {
        {Kind::Play, "tune", "bgm_audio", 0.7f, true},
        {Kind::OneShot, "blip", "main_audio", 0.5f, false},
        {Kind::OneShot, "blip", "main_audio", 0.25f, false},
        {Kind::Stop, "tune", "bgm_audio", 0.7f, false},
    };
    EXPECT_EQ(device.events(), expected);
    EXPECT_EQ(device.soundingOneShots(), 2u) << "one-shots overlap";
}

TEST_F(NullAudioDeviceTest, ClipsRunOutUnlessLooping) {
    const auto once = device.addSource("once");
    const auto looped = device.addSource("looped");
    device.play(once, tune, false, 1.0f);
    device.play(looped, tune, true, 1.0f);
    // Goes out on a source whose main voice is busy, and must not cut that voice short.
    device.playOneShot(once, blip, 1.0f, 1.0f);
    // Past the end of the 0.25 s blip, and halfway through the 2 s tune.
    device.advance(1.0);
    EXPECT_TRUE(device.isPlaying(once));
    EXPECT_EQ(device.soundingOneShots(), 0u);
    // Brings the total to exactly 2.0 s, the tune's length, which already counts as ended.
    device.advance(1.0);
    EXPECT_FALSE(device.isPlaying(once));
    EXPECT_TRUE(device.isPlaying(looped));
    device.advance(100.0);
    EXPECT_TRUE(device.isPlaying(looped));

    // Stopping a clip that has already ended is not a stop anyone hears.
    device.clearEvents();
    device.stop(once);
    device.stop(looped);
    // The looped source's Stop stands alone; the one that had run out adds none.
    ASSERT_EQ(device.events().size(), 1u);
    EXPECT_EQ(device.events()[0].source, "looped");
}

TEST_F(NullAudioDeviceTest, PlayRestartsTheMainVoice) {
    const auto s = device.addSource("s");
    device.play(s, tune, false, 1.0f);
    device.advance(1.5);
    device.play(s, tune, false, 1.0f);
    device.advance(1.5);
    // Without the restart the 2 s tune would be over after 1.5 + 1.5 = 3 s; counted from the
    // second play it has half a second left.
    EXPECT_TRUE(device.isPlaying(s));
    // Just the two plays: a restart does not record a Stop for the voice it replaces.
    EXPECT_EQ(device.events().size(), 2u);
}

TEST_F(NullAudioDeviceTest, VolumesAreClampedAndFollowSetVolume) {
    const auto s = device.addSource("s");
    device.play(s, tune, true, 1.5f);
    EXPECT_FLOAT_EQ(device.volumeOf(s), 1.0f);
    device.setVolume(s, -0.2f);
    EXPECT_FLOAT_EQ(device.volumeOf(s), 0.0f);
    device.setVolume(s, 0.4f);
    EXPECT_FLOAT_EQ(device.volumeOf(s), 0.4f);
    // An unknown id answers -1, which no clamped volume can be.
    EXPECT_FLOAT_EQ(device.volumeOf(999), -1.0f);
}

TEST_F(NullAudioDeviceTest, RemovingASourceSilencesItAndUnknownIdsAreIgnored) {
    const auto s = device.addSource("s");
    device.play(s, tune, true, 1.0f);
    device.playOneShot(s, blip, 1.0f, 1.0f);
    device.removeSource(s);
    // The main voice's Stop comes last, so the one-shot cut off with it leaves no event.
    EXPECT_EQ(device.events().back().kind, Kind::Stop);
    EXPECT_EQ(device.soundingOneShots(), 0u);
    EXPECT_EQ(device.sourceCount(), 0u);

    // From here the id is stale. Each call with it must be harmless and leave the record as long
    // as it was.
    const auto before = device.events().size();
    device.play(s, tune, true, 1.0f);
    device.playOneShot(s, blip, 1.0f, 1.0f);
    device.stop(s);
    device.removeSource(s);
    EXPECT_FALSE(device.isPlaying(s));
    EXPECT_EQ(device.events().size(), before);
}

}  // namespace
}  // namespace icetag
