#include "meta/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceService.h"
#include "platform/ui/ButtonPresses.h"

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

// Clamps first, then rounds to the nearest percent: 0.704 gives 70 and 1.2 gives 100.
int percentOf(const Slider& slider) {
    return static_cast<int>(std::lround(std::clamp(slider.value(), 0.0f, 1.0f) * 100));
}

// A stored level in per cent as a volume.
float storedVolume(const StoredProgress& progress, const StoredKey& key) {
    return std::clamp(static_cast<float>(progress.read(key)) / 100, 0.0f, 1.0f);
}

// Sets the slider from its stored level, if there is one; returns the level it now shows.
int restore(Slider& slider, const StoredProgress& progress, const StoredKey& key) {
    if (progress.has(key)) slider.setValue(storedVolume(progress, key));
    return percentOf(slider);
}

// `stored` holds the last level restored or written. Levels are compared in whole percents, so a
// move from 0.701 to 0.704 writes nothing.
void store(const Slider& slider, StoredProgress& progress, const StoredKey& key, int& stored) {
    const int level = percentOf(slider);
    if (level == stored) return;
    progress.write(key, level);
    stored = level;
}

}  // namespace

void SoundManager::Awake() {
    restoreVolumes();
    vibration_ = StoredProgress(engine()).read(StoredKeys::Vibration) != 0;
    showVibration();
    if (!Singleton<SoundManager>::TryRegister(*this)) return;
    for (const Ref<AudioSource>* source :
         {&bgm_audio, &bgmAudio3, &mainMenuBgm, &stageSelectionBgm, &victoryBgm, &defeatBgm})
        if (*source) (*source)->traceMusic = true;
    play(mainMenuBgm);
}

void SoundManager::Update() {
    applySliders();
    storeVolumes();
    // One press sound a frame, however many buttons a frame's presses reached.
    if (instance() == this && engine().service<ButtonPresses>().take() > 0) PlayAudio(Sfx::Press);
}

void SoundManager::Play(int num) {
    if (SoundManager* manager = instance()) manager->PlayAudio(num);
}

void SoundManager::restoreVolumes() {
    const StoredProgress progress(engine());
    if (music) storedMusic_ = restore(*music, progress, StoredKeys::MusicVolume);
    if (sound) storedSound_ = restore(*sound, progress, StoredKeys::SoundVolume);
    // A scene without the settings panel (a tutorial) still plays at the player's levels.
    if (!sound && main_audio && progress.has(StoredKeys::SoundVolume))
        main_audio->volume = storedVolume(progress, StoredKeys::SoundVolume);
}

// Written only when a level changes, so a slider dragged across writes once per percent.
void SoundManager::storeVolumes() {
    StoredProgress progress(engine());
    if (music) store(*music, progress, StoredKeys::MusicVolume, storedMusic_);
    if (sound) store(*sound, progress, StoredKeys::SoundVolume, storedSound_);
}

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
    if (num == Sfx::Freeze && vibration_)
        engine().service<DeviceService>().Vibrate(kBuzzMilliseconds);
}

void SoundManager::ToggleVibration() {
    vibration_ = !vibration_;
    StoredProgress(engine()).write(StoredKeys::Vibration, vibration_ ? 1 : 0);
    showVibration();
}

void SoundManager::showVibration() {
    if (vibrationSwitch) vibrationSwitch->label = vibration_ ? "ON" : "OFF";
}

// The earlier level is not kept: the next storeVolumes writes 0 over it, and FullSound goes to the
// top rather than back to it.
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
                                            .add("FullMusic", &SoundManager::FullMusic)
                                            .add("ToggleVibration", &SoundManager::ToggleVibration);
    return table;
}

}  // namespace icetag
