#pragma once

#include <cstdint>

#include "meta/ResultsWays.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Canvas;
class MatchDirector;
class Text;
class UiElement;
class StoredProgress;
class UnlockedItems;

// The home menu and results controller on the main canvas: poses the player's character on
// the home and mode-selection screens, shows the coin balance with the whole home screen from
// its first frame, and stages the results screen, where a victory grants the
// item the win count selects and counts the win. The match director switches it on and off
// around matches through the operations below that say what the match wants of it.
class MenuManager : public Component {
  public:
    enum class Menu : int32_t { home = 0, mode = 1, characterSelection = 2, Matchmaking = 3 };

    // Where the character stands on the home screen (x only; y and z are kept).
    static constexpr float kHomePlayerX = -84.28f;
    // How fast the character eases to its spot, per second of frame time.
    static constexpr float kPoseEaseRate = 3;
    static constexpr float kModeYaw = -190;
    static constexpr float kHomeYaw = -180;
    static constexpr double kConfettiDelay = 3;
    static constexpr double kConfettiSeconds = 4;
    // The coins a match paid show on their own this long before they count into the balance.
    static constexpr double kCoinCountDelay = 1;

    Ref<GameObject> player;
    Ref<Canvas> mainCanvas;
    Ref<UiElement> pillar;
    Vec3 modeSelectionPlayerPos;
    Ref<Text> totalCoinsText;
    Ref<Text> totalCoinsTextMain;
    Ref<UnlockedItems> unlockedItems;
    Ref<GameObject> levelCompleteUI;
    Ref<Text> gameOverText;
    Ref<GameObject> _1stPrize;
    Ref<GameObject> confetti;
    Ref<GameObject> unlockedItemUI;
    Ref<GameObject> bg;
    bool won = false;
    Ref<GameObject> startBtn;
    // The player's ice attack, movement and state and the AI's route changer: the first-run
    // knock-out switches them on.
    Ref<Component> iceAttack;
    Ref<Component> pm;
    Ref<Component> playerManager;
    Ref<Component> aIPath;
    Ref<MatchDirector> gameController;
    Ref<GameObject> characterSelectionUI;
    // The home screen's group, which the knock-out lobby replaces.
    Ref<GameObject> home;
    Ref<GameObject> levelCompleteBtns;
    // The results' ways on: the big button that leads on (NEXT LEVEL, or PLAY AGAIN for a
    // fresh knock-out run), the big PLAY AGAIN of a lost level, the smaller one beside NEXT
    // LEVEL, and the hint over HOME while the shop step is pending.
    Ref<GameObject> nextBtn;
    Ref<GameObject> replayBtn;
    Ref<GameObject> playAgainBtn;
    Ref<GameObject> shopHint;
    Menu menu = Menu::home;
    bool levelCompleted = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    const OperationTable& operations() const override;

    void ActiveStartBtn();
    void ShowPrice();
    void OnLevelComplete(bool value);
    void TurnOffConfetti();
    void TurnOff();
    void OnClickOk();
    void ResetValues();
    void GamePlay();
    void OnClickModeSelection();
    void OnClickBackToHome();
    // The knock-out mode button: the knock-out tutorial first, until it has been played or
    // skipped, and the lobby once it is over; the lobby straight away from then on.
    void OnClickKnockOut();
    // Back from the tutorial the mode button opened: the home screen steps aside for the lobby.
    void OpenKnockOutLobby();
    static bool KnockOutTutorialPlayed(const StoredProgress& progress);

    // What the match asks of the menu. The menu's character on, on the home screen, before the
    // arena list or the lobby.
    void ShowPlayerAtHome();
    // The menu's character on its home spot facing the camera for the lobby, unless it is the
    // playing character, which the match places itself.
    void PosePlayerForLobby(const GameObject* playingCharacter);
    // The arena takes the screen.
    void HideBackground();
    // The results screen of a won or lost match, its buttons still out of sight.
    void ShowResults(bool victory);
    void HideResultsButtons();
    // The ways on the results buttons offer; they show later, all at once.
    void OfferWaysOn(const ResultsWays& ways);
    void ShowResultsButtons();
    // Leaving the results for a restart: the character and the confetti go.
    void HidePlayerAndConfetti();
    // The menu steps aside for the match that follows.
    void SwitchOffForMatch();
    // What the results screen opened: buttons, unlock panel, pillar and coin balance.
    void HideResultsScreen();
    // From the arena list back to the mode buttons.
    void ReturnToModeChoice();

  private:
    void posePlayer(float delta);
    void countCoinsUp(float delta);
    void showVictory();
    void showDefeat();
    void grantWinUnlock(StoredProgress& progress, int wins);
    void setPlayerKinematic(bool kinematic);

    double resultsSeconds_ = 0;
};

}  // namespace icetag
