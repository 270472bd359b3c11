#include "scenes/SoundRig.h"

#include "meta/SoundEffectClips.h"
#include "meta/SoundManager.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"

namespace icetag {

SoundManager& SoundRig::Build(Engine& engine) {
    ClipLibrary& library = engine.service<AudioService>().clips();
    GameObject& root = engine.CreateObject("SoundManager");
    auto source = [&](const char* name, const char* clip, bool loop, float volume) {
        auto& s = engine.CreateObject(name, &root).addComponent<AudioSource>();
        // The main source passes null and so starts without a clip.
        if (clip) s.clip = library.get(clip);
        s.loop = loop;
        // Keeps the sources from starting by themselves, which would play the tunes over one
        // another.
        s.playOnAwake = false;
        s.volume = volume;
        return Ref<AudioSource>(s);
    };
    // Built before its fields' creation calls run: the manager starts the menu music then.
    auto& manager = root.addComponent<SoundManager>();
    manager.main_audio = source("main_audio", nullptr, false, 1.0f);
    manager.bgm_audio = source("bgm_audio", clips::kGameplayBeat, true, 0.7f);
    manager.bgmAudio3 = source("bgmAudio3", clips::kGameplayLead, true, 0.7f);
    manager.mainMenuBgm = source("mainMenuBgm", clips::kMenuTune, true, 0.6f);
    manager.stageSelectionBgm = source("stageSelectionBgm", clips::kStageSelectTune, true, 0.6f);
    // The victory and defeat tunes play once, unlike the looping tracks above.
    manager.victoryBgm = source("victoryBgm", clips::kVictoryTune, false, 0.8f);
    manager.defeatBgm = source("defeatBgm", clips::kDefeatTune, false, 0.8f);
    manager.clips = numberedEffectClips(library);
    return manager;
}

SoundManager& SoundRig::BuildEffectsOnly(Engine& engine) {
    GameObject& root = engine.CreateObject("SoundManager");
    auto& manager = root.addComponent<SoundManager>();
    auto& effects = engine.CreateObject("main_audio", &root).addComponent<AudioSource>();
    effects.playOnAwake = false;
    manager.main_audio = &effects;
    manager.clips = numberedEffectClips(engine.service<AudioService>().clips());
    return manager;
}

}  // namespace icetag
