#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "meta/SoundEffectClips.h"
#include "meta/SoundManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "support/FrameRun.h"
#include "support/MetaSoundRig.h"
#include "support/TraceEvents.h"

namespace icetag {
namespace {

using State = SoundManager::GameState;
using testing::kFrame;
using testing::MetaSoundRig;

// The names the device knows the sources by. A source missing here would go unnoticed by
// playingMusic().
const std::vector<std::string> kMusicSources = {"bgm_audio",         "bgmAudio3",  "mainMenuBgm",
                                                "stageSelectionBgm", "victoryBgm", "defeatBgm"};

class SoundManagerTest : public ::testing::Test {
  protected:
    std::set<std::string> playingMusic() const {
        std::set<std::string> out;
        for (const auto& name : kMusicSources)
            if (recorder.isSourcePlaying(name)) out.insert(name);
        return out;
    }

    // Music trace events as "source play" / "source stop".
    std::vector<std::string> musicTrace() {
        std::vector<std::string> out;
        for (const auto& e : engine.trace().eventsOfKind("music"))
            out.push_back(e["source"].get<std::string>() + " " + e["action"].get<std::string>());
        return out;
    }

    std::vector<int> sfxTrace() {
        return testing::Traced<int>(engine.trace().events(), "sfx", "clip");
    }

    // Starts the sources directly, past the manager, to reach a mix that no single state produces.
    void playAllMusic() {
        for (auto* source :
             {&rig.manager.bgm_audio, &rig.manager.bgmAudio3, &rig.manager.mainMenuBgm,
              &rig.manager.stageSelectionBgm, &rig.manager.victoryBgm, &rig.manager.defeatBgm})
            (*source)->Play();
    }

    // The trace must be on before the rig is built, because the menu music starts during the build
    // and would be missed.
    MetaSoundRig buildWithTrace() {
        engine.trace().keepInMemory(true);
        return MetaSoundRig::build(engine);
    }

    // The order of these members matters: the device comes from the engine, and building the rig
    // uses the engine too, so the engine must be constructed first.
    Engine engine;
    NullAudioDevice& recorder = *engine.service<AudioService>().recorder();
    MetaSoundRig rig = buildWithTrace();
};

TEST_F(SoundManagerTest, CreationRegistersAndStartsTheMenuMusic) {
    EXPECT_EQ(SoundManager::instance(), &rig.manager);
    EXPECT_EQ(playingMusic(), (std::set<std::string>{"mainMenuBgm"}));
    EXPECT_EQ(musicTrace(), (std::vector<std::string>{"mainMenuBgm play"}));

    // A second manager in the same scene is neither registered nor heard.
    {
        Engine::BuildScope scope(engine);
        auto& second = engine.CreateObject("second").addComponent<SoundManager>();
        // Sharing the playing source makes a start by the second manager visible: it would add a
        // second play event to the trace.
        second.mainMenuBgm = rig.manager.mainMenuBgm;
    }
    EXPECT_EQ(SoundManager::instance(), &rig.manager);
    EXPECT_EQ(musicTrace().size(), 1u);
}

TEST_F(SoundManagerTest, EachStateStopsAndPlaysItsSources) {
    // Each state is tried twice. From silence the result shows what it starts; with everything
    // playing it shows what it leaves running.
    struct Case {
        State state;
        std::set<std::string> fromSilence;
        std::set<std::string> fromAllPlaying;
    };
    const std::set<std::string> all(kMusicSources.begin(), kMusicSources.end());
    // No state stops the victory or defeat tune, so both stay in each set on the right. The menu
    // state stops nothing, and the value 6 neither starts nor stops a source.
    const Case cases[] = {
        {State::menu, {"mainMenuBgm"}, all},
        {State::gamePlay,
         {"bgm_audio", "bgmAudio3"},
         {"bgm_audio", "bgmAudio3", "victoryBgm", "defeatBgm"}},
        {State::stageSelection,
         {"stageSelectionBgm"},
         {"stageSelectionBgm", "victoryBgm", "defeatBgm"}},
        {State::stageFall, {"stageSelectionBgm"}, {"stageSelectionBgm", "victoryBgm", "defeatBgm"}},
        {State::victory, {"victoryBgm"}, {"victoryBgm", "defeatBgm"}},
        {State::fail, {"defeatBgm"}, {"victoryBgm", "defeatBgm"}},
        {static_cast<State>(6), {}, all},
    };
    for (const Case& c : cases) {
        const int value = static_cast<int>(c.state);
        // The menu music plays from creation and can be left over from the previous row. The loop
        // at the end of a row stops the other five, so together they give the silence asserted
        // next.
        rig.manager.mainMenuBgm->Stop();
        ASSERT_TRUE(playingMusic().empty());
        rig.manager.OnChangeGameState(c.state);
        EXPECT_EQ(playingMusic(), c.fromSilence) << "state " << value << " from silence";

        playAllMusic();
        rig.manager.OnChangeGameState(c.state);
        EXPECT_EQ(playingMusic(), c.fromAllPlaying) << "state " << value << " from all playing";
        for (auto* source :
             {&rig.manager.bgm_audio, &rig.manager.bgmAudio3, &rig.manager.stageSelectionBgm,
              &rig.manager.victoryBgm, &rig.manager.defeatBgm})
            (*source)->Stop();
    }
}

TEST_F(SoundManagerTest, FailAfterVictoryLeavesBothResultTunesPlaying) {
    rig.manager.OnChangeGameState(State::gamePlay);
    engine.runFrame(kFrame);
    // Drops the events of entering the match, so the trace below holds just the two result
    // changes.
    engine.trace().clearMemory();

    rig.manager.OnChangeGameState(State::victory);
    rig.manager.OnChangeGameState(State::fail);
    EXPECT_EQ(playingMusic(), (std::set<std::string>{"victoryBgm", "defeatBgm"}));
    // The match music is stopped before the victory tune starts, and the fail state adds only its
    // own play, with no stop for the tune already running.
    EXPECT_EQ(musicTrace(), (std::vector<std::string>{"bgm_audio stop", "bgmAudio3 stop",
                                                      "victoryBgm play", "defeatBgm play"}));

    // Into the next match the victory tune still plays beside the stage music.
    rig.manager.OnChangeGameState(State::stageSelection);
    EXPECT_EQ(playingMusic(),
              (std::set<std::string>{"victoryBgm", "defeatBgm", "stageSelectionBgm"}));
}

TEST_F(SoundManagerTest, SwitchingTheMatchLayerOffIsTracedAsAStop) {
    rig.manager.OnChangeGameState(State::gamePlay);
    engine.trace().clearMemory();
    // The match end switches the layer's enabled flag directly.
    rig.manager.bgm_audio->setEnabled(false);
    // Asking for the match music again does not bring back a disabled source. The other layer was
    // never stopped, yet it is played anew and traced once more.
    rig.manager.OnChangeGameState(State::gamePlay);
    EXPECT_EQ(playingMusic(), (std::set<std::string>{"bgmAudio3"}));
    EXPECT_EQ(musicTrace(), (std::vector<std::string>{"bgm_audio stop", "bgmAudio3 play"}));
}

TEST_F(SoundManagerTest, NumberedEffectsPlayOnceOnTheEffectsSourceAndReachTheTrace) {
    const std::vector<int> numbers = {0, 1, 4, 5, 6, 7, 9, 10};
    // Removes the start of the menu music from the recording, so that the one-shot check below can
    // apply to each event left.
    recorder.clearEvents();
    for (int n : numbers) rig.manager.PlayAudio(n);
    EXPECT_EQ(sfxTrace(), numbers);

    std::vector<std::string> played;
    for (const AudioEvent& e : recorder.events()) {
        EXPECT_EQ(e.kind, AudioEvent::Kind::OneShot);
        EXPECT_EQ(e.source, "main_audio");
        played.push_back(e.clip);
    }
    std::vector<std::string> expected;
    for (int n : numbers) expected.push_back("sfx_" + std::to_string(n));
    EXPECT_EQ(played, expected);
    // All requested in one frame, all sounding together.
    EXPECT_EQ(recorder.soundingOneShots(), numbers.size());
}

TEST_F(SoundManagerTest, NumbersWithoutAClipAreIgnored) {
    recorder.clearEvents();
    // Three gaps inside the range, one number past its end and a negative one: each is dropped
    // before both the trace and the device.
    for (int n : {2, 3, 8, 11, -1}) rig.manager.PlayAudio(n);
    EXPECT_TRUE(sfxTrace().empty());
    EXPECT_TRUE(recorder.events().empty());
}

// The music slider reaches only the two match layers and the sound slider only the effects source.
// The other four tunes keep the volume given by the scene.
TEST_F(SoundManagerTest, SlidersAreAppliedEveryFrame) {
    rig.music.setValue(0.5f);
    rig.sound.setValue(0.25f);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(rig.manager.main_audio->volume, 0.25f);
    EXPECT_FLOAT_EQ(rig.manager.bgm_audio->volume, 0.5f);
    EXPECT_FLOAT_EQ(rig.manager.bgmAudio3->volume, 0.5f);
    EXPECT_FLOAT_EQ(recorder.volumeOfSource("mainMenuBgm"), MetaSoundRig::kSceneMusicVolume);
    // The match music has to be started before its volume is read from the device and not just
    // from the source's own field.
    rig.manager.OnChangeGameState(State::gamePlay);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(recorder.volumeOfSource("bgm_audio"), 0.5f);

    // Something else setting a volume is overridden on the next frame.
    rig.manager.bgm_audio->volume = 1.0f;
    rig.music.setValue(0.1f);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(rig.manager.bgm_audio->volume, 0.1f);
    EXPECT_FLOAT_EQ(rig.manager.bgmAudio3->volume, 0.1f);
    for (auto* untouched : {&rig.manager.mainMenuBgm, &rig.manager.stageSelectionBgm,
                            &rig.manager.victoryBgm, &rig.manager.defeatBgm})
        EXPECT_FLOAT_EQ((*untouched)->volume, MetaSoundRig::kSceneMusicVolume)
            << (*untouched)->gameObject().name();
}

// Presses go through the operation table by name, as a button would send them. Full music means
// 0.7, while full sound means 1.
TEST_F(SoundManagerTest, SettingsButtonsSetTheSliders) {
    struct Case {
        std::vector<std::string> presses;
        float music;
        float sound;
    };
    const Case cases[] = {
        {{"MuteMusic"}, 0.0f, 0.6f},
        {{"MuteMusic", "FullMusic"}, 0.7f, 0.6f},
        {{"FullMusic"}, 0.7f, 0.6f},
        {{"MuteSound"}, 0.6f, 0.0f},
        {{"MuteSound", "FullSound"}, 0.6f, 1.0f},
    };
    for (const Case& c : cases) {
        // 0.6 is a level that no button sets, so a slider that should stay untouched can be told
        // from one that was moved.
        rig.music.setValue(0.6f);
        rig.sound.setValue(0.6f);
        std::string label;
        for (const auto& press : c.presses) {
            rig.manager.operations().call(rig.manager, press);
            label += press + " ";
        }
        EXPECT_FLOAT_EQ(rig.music.value(), c.music) << label;
        EXPECT_FLOAT_EQ(rig.sound.value(), c.sound) << label;
        // A press moves only the slider; the sources follow on the next frame.
        engine.runFrame(kFrame);
        EXPECT_FLOAT_EQ(rig.manager.bgm_audio->volume, c.music) << label;
        EXPECT_FLOAT_EQ(rig.manager.main_audio->volume, c.sound) << label;
    }
}

// Levels are stored as whole hundredths, so 0.333 becomes 33. The second frame after the change
// must add no write, which leaves two events: one for each slider.
TEST_F(SoundManagerTest, SliderLevelsAreStoredWhenTheyChange) {
    engine.runFrame(kFrame);
    EXPECT_TRUE(engine.trace().eventsOfKind("store").empty()) << "untouched sliders store nothing";
    rig.manager.MuteMusic();
    rig.sound.setValue(0.333f);
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    auto& store = engine.service<StoredSettingsService>();
    EXPECT_EQ(store.GetInt("Music Volume"), 0);
    EXPECT_EQ(store.GetInt("Sound Volume"), 33);
    EXPECT_EQ(engine.trace().eventsOfKind("store").size(), 2u) << "one write per change";
}

TEST_F(SoundManagerTest, DestroyedSourcesAreSkipped) {
    engine.Destroy(rig.manager.bgm_audio->gameObject());
    engine.Destroy(rig.manager.main_audio->gameObject());
    // With two sources destroyed, the frame's volume update, the state change and the effect must
    // each pass over the missing one. The remaining match layer still has to start.
    engine.runFrame(kFrame);
    rig.manager.OnChangeGameState(State::gamePlay);
    rig.manager.PlayAudio(SoundManager::Sfx::Coin);
    engine.runFrame(kFrame);
    EXPECT_EQ(playingMusic(), (std::set<std::string>{"bgmAudio3"}));
}

// Every number the game plays is a clip of its own, audible and short of full scale; the
// numbers nobody plays stay empty.
TEST(SoundEffectClips, EveryEffectNumberInUseIsSynthesisedAndItsOwn) {
    ClipLibrary library;
    const auto list = numberedEffectClips(library);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(SoundManager::Sfx::Last + 1));
    std::set<std::string> names;
    for (int n = 0; n <= SoundManager::Sfx::Last; ++n) {
        SCOPED_TRACE(n);
        const auto& clip = list[static_cast<std::size_t>(n)];
        if (n == 3 || n == 8) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr);
        ASSERT_GT(clip->frameCount(), 0u);
        EXPECT_LT(clip->durationSeconds(), 2.5) << "an effect is short";
        int peak = 0;
        for (int16_t v : clip->samples()) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 0.2 * 32767);
        EXPECT_LT(peak, 32000);
        EXPECT_TRUE(names.insert(clip->name()).second) << clip->name() << " twice";
    }
}

// The player's presses answer with one press sound a frame, however many buttons they reach;
// the game's own clicks, and a button whose action has its own sound, stay silent.
TEST_F(SoundManagerTest, APlayersPressesSoundOnceAFrame) {
    rig.manager.clips.resize(SoundManager::Sfx::Press + 1);
    rig.manager.clips[SoundManager::Sfx::Press] = MetaSoundRig::clipOf("sfx_11", 0.1);
    auto button = [&](const char* name) -> Button& {
        auto& b = engine.CreateObject(name).addComponent<Button>();
        b.bind(rig.manager, "FullSound");
        return b;
    };
    Button& first = button("first");
    Button& second = button("second");
    Button& silent = button("silent");
    silent.pressSound = false;
    engine.runFrame(kFrame);

    first.Press();
    second.Press();
    engine.runFrame(kFrame);
    EXPECT_EQ(sfxTrace(), std::vector<int>{SoundManager::Sfx::Press});
    EXPECT_FLOAT_EQ(rig.sound.value(), 1.0f) << "the press still clicks";

    first.Click();
    silent.Press();
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_EQ(sfxTrace(), std::vector<int>{SoundManager::Sfx::Press});
}

}  // namespace
}  // namespace icetag
