#include "scenes/MainSceneWiring.h"

#include "combat/ChangeAIPath.h"
#include "combat/IceAttack.h"
#include "layouts/UiKit.h"
#include "match/GameController.h"
#include "match/KnockOutLobby.h"
#include "match/LevelRestart.h"
#include "meta/EscapeKey.h"
#include "meta/LadderProgressLine.h"
#include "meta/MenuManager.h"
#include "meta/ObjectSwitch.h"
#include "meta/PauseOnFocusLoss.h"
#include "meta/QuitConfirm.h"
#include "meta/SoundManager.h"
#include "meta/UnlockedItems.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "scenes/MainSceneBuilder.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneTags.h"

namespace icetag {
namespace {

// Goes from a component to the object that carries it, for fields that hold a whole GameObject. A
// null reference gives null instead of being dereferenced.
Ref<GameObject> objectOf(const Ref<Text>& t) {
    return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
}
Ref<GameObject> objectOf(const Ref<Button>& b) {
    return b ? Ref<GameObject>(&b->gameObject()) : nullptr;
}

// Each call makes a new child of the holder with its own ObjectSwitch, even when the name repeats,
// as "show_category" does. The returned reference points at a component living on that child, so
// callers may bind it to several buttons. Either list may be empty, for a switch that only shows
// or only hides.
ObjectSwitch& makeSwitch(Engine& engine, GameObject& holder, const char* name,
                         std::vector<Ref<GameObject>> show, std::vector<Ref<GameObject>> hide) {
    auto& s = engine.CreateObject(name, &holder).addComponent<ObjectSwitch>();
    s.show = std::move(show);
    s.hide = std::move(hide);
    return s;
}

}  // namespace

void MainSceneWiring::WireDirector(MainScene& scene, const GameContent& content,
                                   GameObject& aiPath) {
    GameController& d = *scene.director;
    const MainUi& ui = scene.ui;
    const SceneAssets& assets = *scene.assets;

    d.way_points.resize(4);
    for (const LevelRow& row : content.levels.levels)
        d.levels.push_back({row.time_limit, row.time_limit_for_ai, row.no_of_AI, row.hider_pace});
    d.max_levels = content.levels.max_levels;
    d.encore_rows = content.levels.encore_rows;
    d.lobbySize = content.manifest.lobbySize;
    for (const StageRow& row : content.stage.stage)
        d.stage.push_back(
            {row.scoreToAchive, row.aiScore, row.totalPlayersWhoCanQualify, row.timeLimit});
    d.enemies = scene.enemies;
    d.enemy_player = scene.player.parts.root;
    d.hide_btn = objectOf(ui.hide_btn);
    d.seek_btn = objectOf(ui.seek_btn);
    d.ice_attack_btn = objectOf(ui.ice_attack_btn);
    d.count_down_text = ui.count_down_text;
    d.total_ai_freezed = ui.total_ai_freezed;
    d.freeze_num = ui.freeze_num;
    d.totalPlayersWhoCanQualify = ui.totalPlayersWhoCanQualify;
    d.totalPlayersQualifiedText = ui.totalPlayersQualifiedText;
    d.timer_text = ui.timer_text;
    d.stageClockText = ui.stageClockText;
    d.freeze_text_parent = ui.freeze_text_parent;
    d.tap_to_continue = ui.tap_to_continue;
    d.pause_icon = objectOf(ui.pause_icon);
    d.level_no = ui.level_no;
    d.backBtn = ui.backBtn;
    d.classicScrollRect = ui.classicScrollRect;
    d.onlineScrollRect = ui.onlineScrollRect;
    d.lastImage = ui.lastImage;
    d.confetii = scene.world.confetii;
    d.victory_controller = assets.victory;
    d.defeat_controller = assets.defeat;
    d.victory_virtual_cam = scene.world.victory_virtual_cam;
    d.vic_pos = MenuWorld::kVictoryPosition;
    d.enemy_player_point = scene.world.resultsStage;
    d.populatingText = ui.populatingText;
    // The layout's label is made for a lobby of 20.
    if (d.populatingText) d.populatingText->setText(KnockOutLobby::LobbyText(1, d.lobbySize));
    d.lobbyBack = objectOf(ui.lobbyBackBtn);
    d.matchMakingCam = scene.world.matchMakingCam;
    d.mainEnv = scene.world.mainEnv;
    for (const BuiltArena& arena : scene.arenas) d.envLevels.push_back(arena.record);
    d.iceCubeSpawnPoints.resize(static_cast<size_t>(content.manifest.iceCubeSpawnPoints));
    d.iceCubeCollectable = assets.iceCubeCollectable;
    d.playerIceAttack = scene.player.iceAttack;
    d.loadingStageCanvas = ui.loadingStageCanvas;
    d.stageNoText = ui.stageNoText;
    d.stageSelectText = ui.stageSelectText;
    d.mainCanvas = ui.mainCanvas;
    d.mainCam = scene.world.mainCam;
    d.menuCam = scene.world.menuCam;
    d.stageScroll = ui.onlineScrollRect;
    d.fallPlayers = assets.fallPlayers;
    d.enemyController = assets.enemyLocomotion;
    d.worldCanvas = ui.worldCanvas;
    d.defeatVicPanel = ui.levelCompleteUI;
    d.changeAIPath = aiPath.getComponent<ChangeAIPath>();
    d.fallingPlayers = scene.world.fallingPlayers;
    d.fallAnimator = assets.matchMaking;
    d.playerAnimator = assets.playerLocomotion;
    d.pm = scene.player.state;
    d.customizationArrow = ui.customizationTutArrow;
    d.timeTakenText = ui.timeTakenText;
    d.resultsTitleText = ui.gameOverText;
    d.knockOutSummaryText = ui.knockOutSummaryText;
    d.resultsCaptionText = ui.resultsCaptionText;
    d.resultsFreezesText = ui.resultsFreezesText;
    d.coinsEarnedText = ui.coinsEarnedText;
    d.winnerStep = scene.world.winnerStep;
    d.plainStep = scene.world.plainStep;
}

void MainSceneWiring::WirePlayer(MainScene& scene) {
    PlayerMovement& m = *scene.player.movement;
    const MenuWorld& w = scene.world;
    m._aimLayerMask = layerBit(SceneLayers::Default);
    m._speed = PlayerCharacter::kRunSpeed;
    m.playerController = scene.assets->playerLocomotion;
    m.tap_to_dodge = scene.ui.tap_to_dodge;
    m.jump = scene.assets->playerJump;
    m.player_character = scene.assets->playerLocomotion;
    m.main_virtual_cam = w.main_virtual_cam;
    // The field takes the camera's object, not the Camera component, so a missing camera has to be
    // caught before it is dereferenced.
    m.main_cam = w.mainCam ? Ref<GameObject>(&w.mainCam->gameObject()) : nullptr;
    m.slomo_virtual_cam = w.slomo_virtual_cam;
    m.slomo_cam = w.slomo_cam;
    m.ctg = w.ctg;
    m.canDash = false;
    m.joystick = scene.ui.joystick;
}

void MainSceneWiring::WireLadderLine(MainScene& scene, const GameContent& content) {
    MainUi& ui = scene.ui;
    if (!ui.ladderText) return;
    auto& line = ui.ladderText->gameObject().addComponent<LadderProgressLine>();
    line.ladderText = ui.ladderText;
    line.ladderWinsText = ui.ladderWinsText;
    line.unlocks = ui.unlockedItemUI->getComponent<UnlockedItems>();
    line.levelCount = content.levels.max_levels;
}

void MainSceneWiring::WireMenu(MainScene& scene, ChangeAIPath& aiPath) {
    MainUi& ui = scene.ui;
    GameObject& panel = *ui.unlockedItemUI;
    auto& unlocks = panel.addComponent<UnlockedItems>();
    unlocks.items = ui.unlockDisplays;

    MenuManager& menu = *scene.menu;
    menu.player = scene.player.display.root;
    menu.mainCanvas = ui.mainCanvas;
    menu.pillar = ui.pillar;
    menu.modeSelectionPlayerPos = MenuWorld::kModeSelectionPosition;
    menu.totalCoinsText = ui.totalCoinsText;
    menu.totalCoinsTextMain = ui.totalCoinsTextMain;
    menu.unlockedItems = &unlocks;
    menu.levelCompleteUI = ui.levelCompleteUI;
    menu.gameOverText = ui.gameOverText;
    menu._1stPrize = ui.firstPrize;
    menu.confetti = scene.world.confetti;
    menu.unlockedItemUI = ui.unlockedItemUI;
    menu.bg = &ui.bg->gameObject();
    menu.startBtn = ui.startBtn;
    menu.iceAttack = scene.player.iceAttack;
    menu.pm = scene.player.movement;
    menu.playerManager = scene.player.state;
    menu.aIPath = &aiPath;
    menu.gameController = scene.director;
    menu.characterSelectionUI = ui.characterSelectionUI;
    menu.home = ui.home;
    menu.levelCompleteBtns = ui.levelCompleteBtns;
    menu.nextBtn = objectOf(ui.nextBtn);
    menu.replayBtn = objectOf(ui.replayBtn);
    menu.playAgainBtn = objectOf(ui.playAgainBtn);
    menu.shopHint = ui.shopHint;
}

void MainSceneWiring::WireSound(MainScene& scene) {
    scene.sound->music = scene.ui.music;
    scene.sound->sound = scene.ui.sound;
    scene.sound->vibrationSwitch = scene.ui.vibrationSwitch;
}

void MainSceneWiring::BindButtons(Engine& engine, MainScene& scene) {
    MainUi& ui = scene.ui;
    GameController& d = *scene.director;
    SoundManager& sound = *scene.sound;
    GameObject& holder = engine.CreateObject("menu_switches", &ui.mainCanvas->gameObject());
    GameObject& coins = ui.totalCoinsTextMain->gameObject().parent()
                            ? *ui.totalCoinsTextMain->gameObject().parent()
                            : ui.totalCoinsTextMain->gameObject();

    // Choosing a mode clears the home screen; backing out of the arena list brings it back.
    ObjectSwitch& leaveHome = makeSwitch(engine, holder, "leave_home", {}, {ui.home, &coins});
    Bind(*ui.seek_btn, d, "OnClickSeek");
    Bind(*ui.seek_btn, leaveHome, "Switch");
    Bind(*ui.hide_btn, *scene.menu, "OnClickKnockOut");
    Bind(*ui.hide_btn, leaveHome, "Switch");
    ObjectSwitch& backHome =
        makeSwitch(engine, holder, "back_home",
                   {ui.home, &coins, objectOf(ui.seek_btn), objectOf(ui.hide_btn)},
                   {objectOf(ui.count_down_text)});
    Bind(*ui.backButton, d, "OnClickBack");
    // The lobby has not started a run: back is home, as the scene first opened.
    Bind(*ui.lobbyBackBtn, d, "OnClickHome");
    Bind(*ui.backButton, backHome, "Switch");
    for (size_t i = 0; i < ui.arenaButtons.size(); ++i) {
        const std::string& name = ui.arenaButtons[i]->gameObject().name();
        Bind(*ui.arenaButtons[i], d, "StageSelect", std::stoi(name.substr(name.rfind('_') + 1)));
    }

    // A panel over the home screen hides the title: at some window shapes it would cut
    // through the words.
    // The mode buttons step aside too: the panel would cover them, dimmed or not.
    Bind(*ui.settingsBtn,
         makeSwitch(engine, holder, "open_settings", {ui.settingsPanel},
                    {ui.homeTitle, ui.startBtn}),
         "Switch");
    // The sound panel closes with its OK and with anything that leaves the home screen.
    ObjectSwitch& closeSettings = makeSwitch(engine, holder, "close_settings",
                                             {ui.homeTitle, ui.startBtn}, {ui.settingsPanel});
    Bind(*ui.tutorialsBtn,
         makeSwitch(engine, holder, "open_tutorials", {}, {ui.homeTitle, ui.startBtn}), "Switch");
    Bind(*ui.tutorialsClose,
         makeSwitch(engine, holder, "close_tutorials", {ui.homeTitle, ui.startBtn}, {}), "Switch");
    for (Button* leaves :
         {ui.settingsClose.get(), ui.seek_btn.get(), ui.hide_btn.get(), ui.shopBtn.get()})
        Bind(*leaves, closeSettings, "Switch");
    Bind(*ui.muteMusic, sound, "MuteMusic");
    Bind(*ui.fullMusic, sound, "FullMusic");
    Bind(*ui.muteSound, sound, "MuteSound");
    Bind(*ui.fullSound, sound, "FullSound");
    Bind(*ui.vibrationSwitch, sound, "ToggleVibration");

    Bind(*ui.shopBtn, makeSwitch(engine, holder, "open_shop", {ui.characterSelectionUI}, {ui.home}),
         "Switch");
    Bind(*ui.shopBack,
         makeSwitch(engine, holder, "close_shop", {ui.home}, {ui.characterSelectionUI}), "Switch");
    for (int c = 0; c < 5; ++c) {
        std::vector<Ref<GameObject>> others;
        for (int o = 0; o < 5; ++o)
            if (o != c) others.push_back(ui.arrowRows[o]);
        Bind(*ui.tabs[c],
             makeSwitch(engine, holder, "show_category", {ui.arrowRows[c]}, std::move(others)),
             "Switch");
    }

    Bind(*ui.pause_icon, d, "OnClickPause");
    Bind(*ui.pause_icon, makeSwitch(engine, holder, "open_pause", {ui.pausePanel}, {}), "Switch");
    Bind(*ui.resumeBtn, d, "OnClickResume");
    Bind(*ui.resumeBtn, makeSwitch(engine, holder, "close_pause", {}, {ui.pausePanel}), "Switch");
    // Restart plays the same match again, straight from the reloaded scene.
    auto& restart = engine.CreateObject("level_restart", &holder).addComponent<LevelRestart>();
    restart.director = &d;
    restart.seekButton = ui.seek_btn;
    restart.hideButton = ui.hide_btn;
    Bind(*ui.restartBtn, restart, "OnClickRestartLevel");
    // Leaving a paused match must give time back before the main scene reloads.
    Bind(*ui.pauseHomeBtn, d, "OnClickResume");
    Bind(*ui.pauseHomeBtn, d, "OnClickHome");

    Bind(*ui.ice_attack_btn, *scene.player.iceAttack, "OnClickDash");
    Bind(*ui.skipStageBtn, d, "OnClickSkipStage");
    Bind(*ui.nextBtn, d, "OnClickRestartOrDefeat");
    Bind(*ui.nextBtn, d, "OnClickRestartAfterGame");
    // The same level in the same arena, from a freshly loaded scene as the pause's restart.
    Bind(*ui.replayBtn, restart, "OnClickPlayAgain");
    Bind(*ui.playAgainBtn, restart, "OnClickPlayAgain");
    Bind(*ui.resultsHomeBtn, d, "OnLevelComplete");
    Bind(*ui.resultsHomeBtn, d, "OnClickHome");

    // Escape steps back: an open panel first, then the paused or running match, then the arena
    // list; from the home screen it asks whether to quit.
    auto& escape = engine.CreateObject("escape_key", &holder).addComponent<EscapeKey>();
    escape.steps = {ui.quitNo,    ui.settingsClose, ui.tutorialsClose, ui.okBtn,       ui.shopBack,
                    ui.resumeBtn, ui.pause_icon,    ui.backButton,     ui.lobbyBackBtn};
    escape.home = ui.home;
    auto& quit = engine.CreateObject("quit_confirm", &holder).addComponent<QuitConfirm>();
    quit.panel = ui.quitPanel;
    quit.stepAside = {ui.homeTitle, ui.startBtn};
    Bind(*ui.quitYes, quit, "OnClickQuitYes");
    Bind(*ui.quitNo, quit, "OnClickQuitNo");
#ifndef __EMSCRIPTEN__
    // A desktop game asks before Escape closes it; a page keeps its own ways to leave.
    escape.confirm = &quit;
#endif
    engine.CreateObject("pause_on_focus_loss", &holder).addComponent<PauseOnFocusLoss>().pause =
        ui.pause_icon;

    // A gamepad: east steps back as Escape does (but never quits, nor pauses), start pauses
    // and resumes, south throws in a match. The focus starts on the button a player most
    // likely wants next.
    auto& focus = engine.CreateObject("pad_focus", &holder).addComponent<UiFocus>();
    focus.first = {ui.quitNo,    ui.resumeBtn,     ui.okBtn,         ui.nextBtn,
                   ui.replayBtn, ui.classicTutBtn, ui.settingsClose, ui.seek_btn};
    for (const Ref<Button>& arena : ui.arenaButtons) focus.first.push_back(arena);
    focus.back = {ui.quitNo,   ui.settingsClose, ui.tutorialsClose, ui.okBtn,
                  ui.shopBack, ui.resumeBtn,     ui.backButton};
    focus.pause = {ui.pause_icon, ui.resumeBtn};
    focus.actions = {ui.ice_attack_btn};
    focus.stick = ui.joystick;

    MenuManager& menu = *scene.menu;
    Bind(*ui.okBtn, menu, "OnClickOk");
    // In the shop the character steps aside to the mode-selection spot, and back after.
    Bind(*ui.shopBtn, menu, "OnClickModeSelection");
    Bind(*ui.shopBack, menu, "OnClickBackToHome");
    // Backing out of the arena list shows the home screen, so the character goes home too.
    Bind(*ui.backButton, menu, "OnClickBackToHome");
}

}  // namespace icetag
