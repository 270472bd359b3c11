#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace icetag {

// The scene's audio: background music switched by game state, numbered one-shot effects
// for the rest of the game, and the music and sound sliders applied every frame and kept in
// stored settings. The effect of a freeze, a catch and a hit also buzzes the phone unless the
// settings panel's vibration switch (stored) is off.
// Music starts and stops reach the trace through the music sources (their `traceMusic` is
// switched on at creation); every numbered effect is traced as `sfx` with its number.
class SoundManager : public Component {
  public:
    // The sound manager's own states, not the match director's.
    enum class GameState : int32_t {
        menu = 0,
        gamePlay = 1,
        stageSelection = 2,
        stageFall = 3,
        victory = 4,
        fail = 5,
    };

    // The effect numbers the game requests through PlayAudio.
    struct Sfx {
        static constexpr int Coin = 0;
        static constexpr int Empty = 2;   // a throw pressed with no ball
        static constexpr int Freeze = 1;  // frozen by touch or caught by the seeker
        static constexpr int Victory = 4;
        static constexpr int Defeat = 5;
        static constexpr int Portal = 6;
        static constexpr int Thrown = 7;  // the player thrown by an arena obstacle
        static constexpr int Respawn = 9;
        static constexpr int DropOut = 10;    // dropped out in the falling-players transition
        static constexpr int Press = 11;      // a button pressed by the player
        static constexpr int CountTick = 12;  // each number of the countdown
        static constexpr int CountGo = 13;
        static constexpr int Throw = 14;  // the player's own throw
        static constexpr int Burst = 15;  // a ball the player threw, or one that hit the player
        static constexpr int Thaw = 16;   // the player's ice breaking, or a hider rescued
        static constexpr int IcePickup = 17;
        static constexpr int Purchase = 18;
        static constexpr int Qualified = 19;  // the player through a knock-out stage
        static constexpr int Last = Qualified;
    };

    Ref<AudioSource> main_audio;
    Ref<AudioSource> bgm_audio;
    Ref<AudioSource> bgmAudio3;
    Ref<AudioSource> mainMenuBgm;
    Ref<AudioSource> stageSelectionBgm;
    Ref<AudioSource> victoryBgm;
    Ref<AudioSource> defeatBgm;
    // Indexed by effect number; numbers no one requests may hold null.
    std::vector<std::shared_ptr<const AudioClip>> clips;
    Ref<Slider> music;
    Ref<Slider> sound;
    // The settings panel's vibration switch; its label says "ON" or "OFF".
    Ref<Button> vibrationSwitch;
    static constexpr int kBuzzMilliseconds = 40;

    static SoundManager* instance() { return Singleton<SoundManager>::Get(); }
    // Plays clip `num` on the registered sound manager, if there is one.
    static void Play(int num);

    void Awake() override;
    void Update() override;

    void OnChangeGameState(GameState gameState);
    // Plays clip `num` once on `main_audio`, over whatever it already plays.
    void PlayAudio(int num);

    void MuteSound();
    void FullSound();
    void MuteMusic();
    void FullMusic();
    void ToggleVibration();
    bool vibrationOn() const { return vibration_; }

    const OperationTable& operations() const override;

  private:
    void applySliders();
    // The sliders' levels live in stored settings, so that they outlast the scene.
    void restoreVolumes();
    void storeVolumes();

    void showVibration();

    bool vibration_ = true;
    int storedMusic_ = -1;
    int storedSound_ = -1;
};

}  // namespace icetag
