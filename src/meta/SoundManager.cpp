#include "meta/SoundManager.h"

#include "platform/core/Engine.h"

namespace icetag {
namespace {

void play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

void stop(const Ref<AudioSource>& source) {
    if (source) source->Stop();
}

void setVolume(const Ref<AudioSource>& source, const Ref<Slider>& slider) {
    if (source && slider) source->volume = slider->value();
}

}  // namespace

void SoundManager::Awake() {
    if (!Singleton<SoundManager>::TryRegister(*this)) return;
    for (const Ref<AudioSource>* source :
         {&bgm_audio, &bgmAudio3, &mainMenuBgm, &stageSelectionBgm, &victoryBgm, &defeatBgm})
        if (*source) (*source)->traceMusic = true;
    play(mainMenuBgm);
}

void SoundManager::Update() { applySliders(); }

void SoundManager::applySliders() {
    setVolume(main_audio, sound);
    setVolume(bgm_audio, music);
    setVolume(bgmAudio3, music);
}

void SoundManager::OnChangeGameState(GameState gameState) {
    switch (gameState) {
        case GameState::menu:
            play(mainMenuBgm);
            break;
        case GameState::gamePlay:
            stop(mainMenuBgm);
            stop(stageSelectionBgm);
            play(bgm_audio);
            play(bgmAudio3);
            break;
        case GameState::stageSelection:
        case GameState::stageFall:
            stop(mainMenuBgm);
            stop(bgm_audio);
            stop(bgmAudio3);
            play(stageSelectionBgm);
            break;
        case GameState::victory:
        case GameState::fail:
            // The results tunes do not stop each other: fail after victory plays both.
            stop(mainMenuBgm);
            stop(stageSelectionBgm);
            stop(bgm_audio);
            stop(bgmAudio3);
            play(gameState == GameState::victory ? victoryBgm : defeatBgm);
            break;
    }
}

void SoundManager::PlayAudio(int num) {
    if (num < 0 || static_cast<std::size_t>(num) >= clips.size() || !clips[num]) return;
    engine().trace().sfx(num);
    if (main_audio) main_audio->PlayOneShot(clips[num]);
}

void SoundManager::MuteSound() {
    if (sound) sound->setValue(0.0f);
}

void SoundManager::FullSound() {
    if (sound) sound->setValue(1.0f);
}

void SoundManager::MuteMusic() {
    if (music) music->setValue(0.0f);
}

// Full music stops short of the top of the slider.
void SoundManager::FullMusic() {
    if (music) music->setValue(0.7f);
}

const OperationTable& SoundManager::operations() const {
    static const OperationTable table = OperationTable()
                                            .add("MuteSound", &SoundManager::MuteSound)
                                            .add("FullSound", &SoundManager::FullSound)
                                            .add("MuteMusic", &SoundManager::MuteMusic)
                                            .add("FullMusic", &SoundManager::FullMusic);
    return table;
}

}  // namespace icetag
