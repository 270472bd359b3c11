#include <gtest/gtest.h>

#include "meta/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "support/FrameRun.h"
#include "support/MainSceneBoot.h"

namespace icetag {
namespace {

using testing::kFrame;

// The levels chosen in one scene are the levels of the next: the main scene reloads after
// every match and on every way home.
TEST(StoredVolumes, SurviveTheMainSceneReload) {
    Engine engine(3);
    testing::BootMainScene(engine);
    SoundManager& before = *SoundManager::instance();
    before.MuteMusic();
    before.sound->setValue(0.4f);
    engine.runFrame(kFrame);
    engine.LoadScene(1);
    engine.runFrame(kFrame);
    SoundManager& after = *SoundManager::instance();
    EXPECT_FLOAT_EQ(after.music->value(), 0);
    EXPECT_FLOAT_EQ(after.sound->value(), 0.4f);
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(after.bgm_audio->volume, 0);
    EXPECT_FLOAT_EQ(after.main_audio->volume, 0.4f);
}

// The tutorials have no settings panel, but their effects, the win among them, still play at
// the level the player chose.
TEST(StoredVolumes, ReachTheTutorialsEffects) {
    Engine engine(3);
    testing::BootMainScene(engine);
    SoundManager::instance()->sound->setValue(0.4f);
    engine.runFrame(kFrame);
    for (int tutorial : {2, 3}) {
        SCOPED_TRACE(tutorial);
        engine.LoadScene(tutorial);
        engine.runFrame(kFrame);
        SoundManager* manager = SoundManager::instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->main_audio);
        EXPECT_FLOAT_EQ(manager->main_audio->volume, 0.4f);
        GameObject* win = engine.Find("winClip");
        ASSERT_NE(win, nullptr);
        EXPECT_FLOAT_EQ(win->getComponent<AudioSource>()->volume, 0.4f);
    }
}

// A freeze, a catch and a hit share one effect, and that effect alone buzzes the phone; the
// settings panel's switch stops it, and the choice outlasts the scene.
TEST(StoredVibration, TheSwitchStopsTheBuzzAndStaysAcrossTheMainSceneReload) {
    using Sfx = SoundManager::Sfx;
    Engine engine(3);
    testing::BootMainScene(engine);
    const DeviceService& device = engine.service<DeviceService>();
    SoundManager& before = *SoundManager::instance();
    ASSERT_TRUE(before.vibrationSwitch);
    EXPECT_EQ(before.vibrationSwitch->label, "ON");
    for (int effect : {Sfx::Freeze, Sfx::Coin, Sfx::Victory, Sfx::Respawn})
        before.PlayAudio(effect);
    EXPECT_EQ(device.vibrations(), 1);

    before.vibrationSwitch->Click();
    engine.runFrame(kFrame);
    EXPECT_EQ(before.vibrationSwitch->label, "OFF");
    before.PlayAudio(Sfx::Freeze);
    EXPECT_EQ(device.vibrations(), 1) << "switched off, and still buzzing";

    engine.LoadScene(1);
    engine.runFrame(kFrame);
    SoundManager& after = *SoundManager::instance();
    EXPECT_EQ(after.vibrationSwitch->label, "OFF");
    after.PlayAudio(Sfx::Freeze);
    EXPECT_EQ(device.vibrations(), 1) << "the reloaded scene forgot the switch";
    after.vibrationSwitch->Click();
    after.PlayAudio(Sfx::Freeze);
    EXPECT_EQ(device.vibrations(), 2);
}

}  // namespace
}  // namespace icetag
