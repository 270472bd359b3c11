#pragma once

#include <array>
#include <vector>

#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Button;
class Canvas;
class Image;
class Joystick;
class ObjectSwitch;
class ScrollView;
class Slider;
class Text;

// Every UI object of the main scene that a component field or a button binding refers to.
// Objects referenced by a field carry the field's name.
struct MainUi {
    Ref<Canvas> mainCanvas;
    Ref<Canvas> loadingStageCanvas;
    Ref<Canvas> worldCanvas;

    // Home menu.
    Ref<Image> bg;
    Ref<GameObject> home;
    // The game's name and the words under it; a panel over the home screen hides them.
    Ref<GameObject> homeTitle;
    Ref<Text> totalCoinsTextMain;
    Ref<GameObject> startBtn;
    Ref<Button> seek_btn;
    Ref<Button> hide_btn;
    Ref<Button> shopBtn;
    Ref<Button> settingsBtn;
    Ref<GameObject> settingsPanel;
    Ref<Button> settingsClose;
    Ref<Slider> music;
    Ref<Slider> sound;
    Ref<Button> muteMusic, fullMusic, muteSound, fullSound;
    Ref<Button> vibrationSwitch;
    Ref<Button> tutorialsBtn, tutorialsClose, classicTutBtn;
    // The desktop's question before Escape closes the game.
    Ref<GameObject> quitPanel;
    Ref<Button> quitYes, quitNo;

    // Shop.
    Ref<GameObject> characterSelectionUI;
    std::array<Ref<Button>, 5> tabs;
    std::vector<Ref<Image>> tabImages;
    std::array<Ref<GameObject>, 5> arrowRows;
    std::array<Ref<Button>, 5> prevItem, nextItem;
    Ref<Button> prevSkin, nextSkin;
    Ref<Text> priceText;
    Ref<Text> itemNameText;
    Ref<Text> skinNameText;
    Ref<Text> buyEquipText;
    Ref<Button> buyBtn;
    Ref<GameObject> outOfCashText;
    Ref<GameObject> customizationTutImage, customizationTutArrow;
    Ref<GameObject> customizationTutArrowOnHat, customizationTutArrowOnArrow;
    Ref<GameObject> equipText;
    Ref<GameObject> buyTutBg, buyTutHatImage;
    Ref<Button> shopBack;

    // Heads-up display and pause.
    Ref<Text> count_down_text;
    Ref<GameObject> freeze_text_parent;
    Ref<Text> total_ai_freezed;
    Ref<Text> freeze_num;
    Ref<Text> totalPlayersWhoCanQualify;
    Ref<Text> totalPlayersQualifiedText;
    Ref<Text> timer_text;
    Ref<Text> level_no;
    Ref<Button> pause_icon;
    Ref<Button> ice_attack_btn;
    Ref<Text> totalBallsLeftText;
    Ref<Text> populatingText;
    Ref<Button> lobbyBackBtn;
    // Knock-out: what tells a player out of ice where to get more, the answer to a throw with
    // no ball, and "YOU" over the player on a canvas of its own under the HUD.
    Ref<GameObject> outOfIceHint;
    Ref<GameObject> noIceAnswer;
    Ref<Canvas> markerCanvas;
    Ref<Text> youLabel;
    Ref<Text> fallingCaption;
    Ref<Text> tap_to_dodge;
    Ref<GameObject> tap_to_continue;
    Ref<Joystick> joystick;
    Ref<GameObject> pausePanel;
    Ref<Button> resumeBtn, restartBtn, pauseHomeBtn;
    // Knock-out: the stage clock and the skip button for a player through the stage.
    Ref<Text> stageClockText;
    Ref<Button> skipStageBtn;

    // Results.
    Ref<GameObject> levelCompleteUI;
    Ref<Text> gameOverText;
    Ref<Text> timeTakenText;
    Ref<Text> knockOutSummaryText;
    Ref<Text> resultsCaptionText;
    Ref<Text> resultsFreezesText;
    Ref<Text> coinsEarnedText;
    Ref<GameObject> firstPrize;
    Ref<Image> pillar;
    Ref<Text> totalCoinsText;
    Ref<GameObject> levelCompleteBtns;
    Ref<Button> nextBtn;
    Ref<Button> replayBtn;
    Ref<Button> playAgainBtn;
    Ref<GameObject> shopHint;
    Ref<Button> resultsHomeBtn;
    Ref<GameObject> unlockedItemUI;
    std::vector<Ref<GameObject>> unlockDisplays;
    Ref<Button> okBtn;

    // Stage canvas.
    Ref<Text> stageSelectText;
    // Where the player is on the classic ladder, over the arena list's title.
    Ref<Text> ladderText;
    Ref<Text> ladderWinsText;
    Ref<Text> stageNoText;
    Ref<ScrollView> classicScrollRect;
    Ref<ScrollView> onlineScrollRect;
    std::vector<Ref<Button>> arenaButtons;
    std::vector<Ref<Image>> lastImage;
    Ref<Image> backBtn;
    Ref<Button> backButton;
};

// The builders of the main scene's UI trees; binding the buttons to components is done once
// the components exist (MainSceneBuilder).
void BuildHomeUi(Engine& engine, MainUi& ui);
void BuildShopUi(Engine& engine, MainUi& ui, const OutfitContent& outfits);
void BuildHudUi(Engine& engine, MainUi& ui);
void BuildResultsUi(Engine& engine, MainUi& ui, const OutfitContent& outfits);
void BuildStageCanvas(Engine& engine, MainUi& ui, const GameContent& content);
// The home screen's button and panel that open the tutorials again.
void BuildTutorialDoor(Engine& engine, MainUi& ui);

}  // namespace icetag
