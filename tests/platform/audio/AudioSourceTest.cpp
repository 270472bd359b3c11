/*
 * Checks how AudioSource components turn their fields and calls into requests to the audio device.
 * A headless Engine gives its AudioService a recording device, so the tests act on a source and
 * then read the recorder's events or its current state. Play, stop and one-shot requests show up
 * straight away, while later changes to volume and mute, and clips running out, need frames to
 * pass. The last test reads the engine's trace instead.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using Kind = AudioEvent::Kind;
using testing::RunFrames;

// Each test gets a fresh engine, service and recorder. The trace is kept in memory so that its
// events can be read back.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() { engine.trace().keepInMemory(true); }

    // Built inside a build scope so the fields are set before the creation calls run.
    AudioSource& makeSource(const std::string& name, double clipSeconds, bool loop,
                            bool playOnAwake, GameObject* parent = nullptr) {
        // The scope closes as the function returns, so a playOnAwake source on an active object
        // has already recorded its Play when the caller gets the reference.
        Engine::BuildScope scope(engine);
        auto& source = engine.CreateObject(name, parent).addComponent<AudioSource>();
        source.clip = clipOf(name + "_clip", clipSeconds);
        source.loop = loop;
        source.playOnAwake = playOnAwake;
        return source;
    }

    // At 1000 samples a second the sample count is the length in milliseconds: 0.5 s gives 500
    // samples.
    static std::shared_ptr<const AudioClip> clipOf(const std::string& name, double seconds) {
        return std::make_shared<const AudioClip>(
            name, 1000, std::vector<int16_t>(std::size_t(seconds * 1000), 100));
    }

    void frames(int n) { RunFrames(engine, n); }

    const std::vector<AudioEvent>& events() { return recorder.events(); }

    // These three depend on their order: the service comes from the engine and the recorder from
    // the service. The recorder is there to dereference because the service is headless.
    Engine engine;
    AudioService& audio = engine.service<AudioService>();
    NullAudioDevice& recorder = *audio.recorder();
};

TEST_F(AudioSourceTest, HeadlessServiceRecordsInsteadOfPlaying) {
    EXPECT_EQ(audio.device().kind(), "null");
    EXPECT_NE(audio.recorder(), nullptr);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenSwitchedOn) {
    auto& music = makeSource("menu", 4.0, true, true);
    makeSource("quiet", 4.0, true, false);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0], (AudioEvent{Kind::Play, "menu_clip", "menu", 1.0f, true}));
    EXPECT_TRUE(music.isPlaying());

    // Switching a playOnAwake source off and on again starts its clip anew, so a Stop and a second
    // Play follow the first.
    music.setEnabled(false);
    music.setEnabled(true);
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[1].kind, Kind::Stop);
    EXPECT_EQ(events()[2].kind, Kind::Play);
}

TEST_F(AudioSourceTest, PlayBeforeItsOwnCreationCallIsNotDoubled) {
    {
        Engine::BuildScope scope(engine);
        auto& source = engine.CreateObject("bgm").addComponent<AudioSource>();
        source.clip = clipOf("tune", 4.0);
        source.loop = true;
        source.Play();  // as another component's creation call would
    }
    // The source's own creation calls ran as the scope closed. They must find it playing already
    // and leave it alone; a restart would show as a second Play.
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::Play);
}

TEST_F(AudioSourceTest, DisabledOrInactiveSourcesIgnorePlayAndOneShots) {
    auto& source = makeSource("s", 1.0, false, false);
    const auto blip = clipOf("blip", 0.1);

    source.setEnabled(false);
    source.Play();
    source.PlayOneShot(blip);
    // The source is read while still disabled, then enabled below: a Play refused while it was off
    // is dropped, not saved up for later.
    EXPECT_FALSE(source.isPlaying());

    source.setEnabled(true);
    source.gameObject().SetActive(false);
    source.Play();
    source.PlayOneShot(blip);
    EXPECT_FALSE(source.isPlaying());
    // No Stop is recorded either, since switching off a source that plays nothing has nothing to
    // end.
    EXPECT_TRUE(events().empty());

    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsEverythingItPlays) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> switchOff;
    };
    // The ways a source can go quiet: by itself, through its object or its parent, or by being
    // destroyed.
    const Case cases[] = {
        {"disable", [](AudioSource& s) { s.setEnabled(false); }},
        {"deactivate object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
        {"deactivate parent", [](AudioSource& s) { s.gameObject().parent()->SetActive(false); }},
        {"destroy object", [&](AudioSource& s) { engine.DestroyImmediate(s.gameObject()); }},
        {"destroy component", [&](AudioSource& s) { engine.Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = engine.CreateObject("holder");
        auto& source = makeSource("voice", 4.0, true, true, &parent);
        source.PlayOneShot(clipOf("blip", 1.0));
        // Drops the Play and OneShot from the set-up, so that what is counted next comes from the
        // switch-off alone.
        recorder.clearEvents();
        c.switchOff(source);
        // Two sounds are cut but one Stop is recorded, the main voice's; the one-shot ends without
        // an event of its own.
        ASSERT_EQ(events().size(), 1u);
        EXPECT_EQ(events()[0].kind, Kind::Stop);
        EXPECT_EQ(events()[0].source, "voice");
        // Asked of the recorder by name, because in the destroy cases the source must not be
        // touched any more.
        EXPECT_FALSE(recorder.isSourcePlaying("voice"));
        EXPECT_EQ(recorder.soundingOneShots(), 0u);
        engine.DestroyImmediate(parent);
        frames(1);
        // Both the device and the service must have let go of the source, or the next case would
        // start with leftovers.
        EXPECT_EQ(recorder.sourceCount(), 0u);
        EXPECT_EQ(audio.sourceCount(), 0u);
        recorder.clearEvents();
    }
}

TEST_F(AudioSourceTest, VolumeAndMuteAreAppliedEveryFrame) {
    auto& source = makeSource("bgm_audio", 4.0, true, false);
    source.volume = 0.6f;
    source.Play();
    // Play takes the volume field as it stands, with no frame needed.
    EXPECT_FLOAT_EQ(events().back().volume, 0.6f);

    source.volume = 0.25f;
    frames(1);
    // The field is plain data, so writing it tells the device nothing; the running frame carries
    // the new value over.
    EXPECT_FLOAT_EQ(recorder.volumeOfSource("bgm_audio"), 0.25f);

    source.mute = true;
    frames(1);
    EXPECT_FLOAT_EQ(recorder.volumeOfSource("bgm_audio"), 0.0f);
    EXPECT_TRUE(source.isPlaying()) << "muted sources keep playing";

    source.mute = false;
    source.volume = 3.0f;
    frames(1);
    // 3.0 is held to full volume on its way to the device.
    EXPECT_FLOAT_EQ(recorder.volumeOfSource("bgm_audio"), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheSourceVolumeTimesTheirScale) {
    auto& source = makeSource("main_audio", 1.0, false, false);
    source.volume = 0.5f;
    source.PlayOneShot(clipOf("coin", 0.3));
    source.PlayOneShot(clipOf("freeze", 0.3), 0.5f);
    ASSERT_EQ(events().size(), 2u);
    // The scale defaults to 1, giving 0.5 x 1 = 0.5; the second shot gives 0.5 x 0.5 = 0.25.
    EXPECT_EQ(events()[0], (AudioEvent{Kind::OneShot, "coin", "main_audio", 0.5f, false}));
    EXPECT_EQ(events()[1], (AudioEvent{Kind::OneShot, "freeze", "main_audio", 0.25f, false}));
    EXPECT_EQ(recorder.soundingOneShots(), 2u);
    EXPECT_FALSE(source.isPlaying()) << "one-shots are not the main voice";
}

TEST_F(AudioSourceTest, ClipsRunOutOnRealTimeEvenWhilePaused) {
    auto& once = makeSource("victoryBgm", 0.5, false, true);
    auto& looped = makeSource("bgm", 0.5, true, true);
    // Game time stands still from here. If clips ran on it, the half-second one would still be
    // playing after 40 frames.
    engine.time().setTimeScale(0.0f);
    frames(20);
    EXPECT_TRUE(once.isPlaying());
    frames(20);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
}

TEST_F(AudioSourceTest, MusicSourcesReportStartsAndStopsToTheTrace) {
    auto& music = makeSource("mainMenuBgm", 4.0, true, false);
    music.traceMusic = true;
    auto& other = makeSource("untraced", 4.0, true, false);
    music.Stop();  // not playing: nothing to report
    music.Play();
    other.Play();
    music.Stop();
    music.Play();
    music.gameObject().SetActive(false);
    // Four entries are expected: the first Stop hit a silent source, the other source does not
    // trace, and deactivating the object counts as a stop.
    const auto traced = engine.trace().eventsOfKind("music");
    const std::vector<std::string> actions = {"play", "stop", "play", "stop"};
    ASSERT_EQ(traced.size(), actions.size());
    for (std::size_t i = 0; i < traced.size(); ++i) {
        EXPECT_EQ(traced[i]["source"], "mainMenuBgm");
        EXPECT_EQ(traced[i]["action"], actions[i]);
    }
}

}  // namespace
}  // namespace icetag
