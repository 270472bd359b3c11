/*
 * Sets up a SoundManager that a test can drive without real audio assets. Its build method creates
 * the sources and sliders, wires them into the manager and hands back references to the manager
 * and both sliders. The objects belong to the engine passed in, so the rig must not be used once
 * that engine is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"

namespace icetag::testing {

// A sound manager with all seven sources (objects named after their fields), short silent
// clips, a clip at every effect number but 2, 3 and 8, and both sliders, built in one build
// scope so every field is set before its creation call.
struct MetaSoundRig {
    // Reference members have to be bound when the rig is created and cannot be pointed elsewhere
    // later, so build gathers the parts in locals and returns them together.
    SoundManager& manager;
    Slider& music;
    Slider& sound;

    static constexpr float kSceneMusicVolume = 0.9f;

    // The sample count is the seconds times the rate of 1000, cut to a whole number, so 0.5 s
    // gives 500 zero samples.
    static std::shared_ptr<const AudioClip> clipOf(const std::string& name, double seconds) {
        return std::make_shared<const AudioClip>(
            name, 1000, std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000), 0));
    }

    static MetaSoundRig build(Engine& engine) {
        Engine::BuildScope scope(engine);
        GameObject& root = engine.CreateObject("SoundManager");
        auto source = [&](const std::string& name, bool isMusic) {
            auto& s = engine.CreateObject(name, &root).addComponent<AudioSource>();
            s.clip = clipOf(name + "_clip", isMusic ? 8.0 : 0.5);
            s.loop = isMusic;
            s.playOnAwake = false;
            s.volume = kSceneMusicVolume;
            return Ref<AudioSource>(s);
        };
        GameObject& settings = engine.CreateObject("settings");
        Slider& music = engine.CreateObject("music", &settings).addComponent<Slider>();
        Slider& sound = engine.CreateObject("sound", &settings).addComponent<Slider>();

        auto& manager = root.addComponent<SoundManager>();
        manager.main_audio = source("main_audio", false);
        manager.bgm_audio = source("bgm_audio", true);
        manager.bgmAudio3 = source("bgmAudio3", true);
        manager.mainMenuBgm = source("mainMenuBgm", true);
        manager.stageSelectionBgm = source("stageSelectionBgm", true);
        manager.victoryBgm = source("victoryBgm", true);
        manager.defeatBgm = source("defeatBgm", true);
        // The highest effect number filled below is 10, hence eleven slots; the skipped numbers
        // keep the empty entries that resize makes.
        manager.clips.resize(11);
        for (int n : {0, 1, 4, 5, 6, 7, 9, 10})
            manager.clips[static_cast<std::size_t>(n)] = clipOf("sfx_" + std::to_string(n), 0.3);
        manager.music = Ref<Slider>(music);
        manager.sound = Ref<Slider>(sound);
        return {manager, music, sound};
    }
};

}  // namespace icetag::testing
