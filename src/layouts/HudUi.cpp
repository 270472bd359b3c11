#include "layouts/HudCoinCounterUi.h"
#include "layouts/MainUi.h"
#include "layouts/StageClockUi.h"
#include "layouts/UiKit.h"
#include "match/QualifiedBadge.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorCover.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "platform/ui/Joystick.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

// Centred at this share of its parent's width, halfway up.
RectLayout across(float share, float w, float h) {
    RectLayout place = RectLayout::anchored({share, 0.5f}, {0, 0}, {w, h});
    place.pivot = {0.5f, 0.5f};
    return place;
}

// The counters hug the screen's edges, this far in (reference pixels), so that the middle,
// where the camera keeps the player and whoever is near, stays clear at every window shape.
constexpr float kEdge = 20;
constexpr float kPauseSide = 100;
// Right of centre at the top: the knock-out counters, left of the pause button.
constexpr float kRightColumn = -(kEdge + kPauseSide + kEdge);

// Pinned by its own corner or edge to the same corner or edge of the screen.
RectLayout pinned(Vec2 anchor, Vec2 inset, Vec2 size) {
    return RectLayout::anchored(anchor, inset, size);
}

template <class T>
T& hidden(T& element) {
    element.gameObject().SetActive(false);
    return element;
}

}  // namespace

void BuildHudUi(Engine& engine, MainUi& ui) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    GameObject& hud = MakeGroup(engine, "hud", canvas);

    // The play group: shown while a match runs, it holds the freeze counter and the stick.
    GameObject& play = MakeGroup(engine, "freeze_text_parent", hud);
    ui.freeze_text_parent = &play;
    Image& counterPanel =
        MakeImage(engine, "freeze_panel", play, pinned({0.5f, 1}, {0, -kEdge}, {330, 84}),
                  UiStyle::Panel, "", 40);
    counterPanel.gameObject().addComponent<IndicatorKeepOut>();
    GameObject& counter = counterPanel.gameObject();
    MakeImage(engine, "freeze_icon", counter, RectLayout::anchored({0, 0.5f}, {44, 0}, {60, 60}),
              UiStyle::Ice, "snowflake");
    ui.total_ai_freezed =
        &MakeText(engine, "total_ai_freezed", counter, across(0.42f, 90, 76), "0", 52);
    MakeText(engine, "freeze_slash", counter, across(0.6f, 36, 76), "/", 46, UiStyle::Ice);
    ui.freeze_num = &MakeText(engine, "freeze_num", counter, across(0.79f, 90, 76), "0", 52);
    // The coin balance, under the level's name: a coin picked up pays in here at once.
    MakeHudCoinCounter(engine, play, "match", pinned({0, 1}, {kEdge, -kEdge}, {250, 76}));
    auto& stick = engine.CreateObject("joystick", &play).addComponent<Joystick>();
    // At rest in the bottom left corner, under the left thumb.
    stick.rect = pinned({0, 0}, {60, 60}, {300, 300});
    stick.color = Color{1, 1, 1, 0.35f};
    // On a touch screen the thumb comes down anywhere on the left half.
    stick.floatingAreaMin = {0, 0};
    stick.floatingAreaMax = {0.5f, 1};
    ui.joystick = &stick;
    play.SetActive(false);

    // Knock-out: how many have gone through of the stage's quota, the caption clear of the
    // numbers even at two digits each.
    GameObject& qualified =
        MakeImage(engine, "qualified_panel", hud, pinned({1, 1}, {kRightColumn, -kEdge}, {400, 84}),
                  UiStyle::Panel, "", 40)
            .gameObject();
    MakeText(engine, "qualified_caption", qualified, across(0.27f, 200, 70), "QUALIFIED", 30,
             UiStyle::Ice);
    ui.totalPlayersQualifiedText =
        &MakeText(engine, "totalPlayersQualifiedText", qualified, across(0.62f, 80, 70), "0", 48);
    MakeText(engine, "qualified_slash", qualified, across(0.75f, 36, 70), "/", 42, UiStyle::Ice);
    ui.totalPlayersWhoCanQualify =
        &MakeText(engine, "totalPlayersWhoCanQualify", qualified, across(0.88f, 80, 70), "0", 48);
    qualified.SetActive(false);

    // The classic clock under the freeze counter, the level under the coins.
    ui.timer_text = &hidden(MakeText(engine, "timer_text", hud,
                                     pinned({0.5f, 1}, {0, -(kEdge + 90)}, {240, 60}), "0", 46));
    ui.level_no = &hidden(MakeText(engine, "level_no", hud,
                                   pinned({0, 1}, {kEdge, -(kEdge + 82)}, {250, 56}), "", 40));
    // Over the player's head, not on it: the camera frames the player in the middle.
    ui.count_down_text = &MakeText(engine, "count_down_text", hud, at(0.5f, 0.84f, 700, 300), "",
                                   250, UiStyle::Gold);
    // High over the lobby's character, clear of the "YOU" over its head.
    ui.populatingText = &hidden(MakeText(engine, "populatingText", hud, at(0.5f, 0.8f, 1200, 120),
                                         "POPULATING 1 / 20", 88));
    // Back home from the lobby, where the arena list has its own back arrow.
    ui.lobbyBackBtn = &hidden(
        MakeButton(engine, "lobby_back", hud, at(0.07f, 0.9f, 150, 110), "", UiStyle::Panel));
    AddIcon(engine, ui.lobbyBackBtn->gameObject(), "arrow_left", UiStyle::Paper);
    ui.tap_to_dodge = &hidden(MakeText(engine, "tap_to_dodge", hud, at(0.5f, 0.32f, 900, 120),
                                       "Tap To Dodge", 90, UiStyle::Gold));
    ui.tap_to_continue = &hidden(MakeText(engine, "tap_to_continue", hud, at(0.5f, 0.07f, 900, 80),
                                          "TAP TO CONTINUE", 48))
                              .gameObject();

    ui.pause_icon = &hidden(MakeButton(engine, "pause_icon", hud,
                                       pinned({1, 1}, {-kEdge, -kEdge}, {kPauseSide, kPauseSide}),
                                       "", UiStyle::Panel));
    AddIcon(engine, ui.pause_icon->gameObject(), "pause", UiStyle::Paper);
    ui.ice_attack_btn = &hidden(MakeButton(
        engine, "ice_attack_btn", hud, pinned({1, 0}, {-90, 70}, {250, 250}), "", UiStyle::Deep));
    AddIcon(engine, ui.ice_attack_btn->gameObject(), "snowflake", UiStyle::Ice, 0.62f);
    // The throw has its own sound.
    ui.ice_attack_btn->pressSound = false;
    GameObject& badge =
        MakeImage(engine, "balls_badge", ui.ice_attack_btn->gameObject(),
                  RectLayout::anchored({0.85f, 0.85f}, {0, 0}, {90, 90}), UiStyle::Hot, "circle")
            .gameObject();
    ui.totalBallsLeftText =
        &MakeText(engine, "totalBallsLeftText", badge, RectLayout::stretch(), "3", 50);

    // Out of ice: over the stick and the attack button, clear of the counters up top.
    GameObject& outOfIce =
        MakeImage(engine, "out_of_ice_hint", hud, at(0.5f, 0.13f, 760, 130), UiStyle::Panel, "", 48)
            .gameObject();
    MakeText(engine, "out_of_ice_text", outOfIce, RectLayout::stretch(),
             "OUT OF ICE!\nFollow the gold line to a ball", 38, UiStyle::Gold);
    outOfIce.SetActive(false);
    ui.outOfIceHint = &outOfIce;
    ui.noIceAnswer = &hidden(MakeText(engine, "no_ice_answer", ui.ice_attack_btn->gameObject(),
                                      RectLayout::anchored({0.5f, 1}, {0, 50}, {320, 70}),
                                      "NO ICE!", 52, UiStyle::Gold))
                          .gameObject();

    BuildStageClockUi(engine, ui, hud, {kRightColumn, -(kEdge + 84 + 12)});
    // Once the player has gone through, a note says so under the stage clock, on the right with
    // the qualified count: under the freeze count it would take the classic clock's place.
    GameObject& through =
        MakeText(engine, "qualified_badge", hud,
                 pinned({1, 1}, {kRightColumn, -(kEdge + 84 + 12 + 76 + 8)}, {400, 48}),
                 "YOU'RE THROUGH!", 34, UiStyle::Gold)
            .gameObject();
    through.SetActive(false);
    counter.addComponent<QualifiedBadge>().badge = through;

    // The counters and controls over the match keep the indicators' arrows and boxes away.
    for (UiElement* e :
         {static_cast<UiElement*>(qualified.getComponent<Image>()),
          static_cast<UiElement*>(ui.timer_text.get()), static_cast<UiElement*>(ui.level_no.get()),
          static_cast<UiElement*>(ui.pause_icon.get()),
          static_cast<UiElement*>(ui.ice_attack_btn.get())})
        e->gameObject().addComponent<IndicatorKeepOut>();

    if (ui.markerCanvas) {
        // Its place is set every frame, over the player's head.
        ui.youLabel = &hidden(MakeText(engine, "you_label", ui.markerCanvas->gameObject(),
                                       at(0, 0, 200, 80), "YOU", 54, UiStyle::Gold));
        // Between stages, over the platforms: who goes on and who falls.
        ui.fallingCaption =
            &hidden(MakeText(engine, "falling_caption", ui.markerCanvas->gameObject(),
                             at(0.5f, 0.86f, 1500, 100), "", 60, UiStyle::Paper));
    }

    GameObject& pause =
        MakeImage(engine, "pause_panel", canvas, RectLayout::stretch(), UiStyle::Shade)
            .gameObject();
    ui.pausePanel = &pause;
    // Nothing under the paused match takes presses, and no marker of a character is drawn
    // over it.
    pause.getComponent<Image>()->blocksPresses = true;
    pause.addComponent<IndicatorCover>();
    MakeText(engine, "pause_title", pause, at(0.5f, 0.72f, 900, 150), "PAUSED", 130);
    ui.resumeBtn =
        &MakeButton(engine, "resume_btn", pause, at(0.5f, 0.5f, 460, 140), "RESUME", UiStyle::Go);
    ui.restartBtn =
        &MakeButton(engine, "restart_btn", pause, at(0.38f, 0.3f, 300, 130), "", UiStyle::Warm);
    AddIcon(engine, ui.restartBtn->gameObject(), "restart", UiStyle::Paper);
    ui.pauseHomeBtn =
        &MakeButton(engine, "pause_home_btn", pause, at(0.62f, 0.3f, 300, 130), "", UiStyle::Deep);
    AddIcon(engine, ui.pauseHomeBtn->gameObject(), "home", UiStyle::Paper);
    pause.SetActive(false);
}

}  // namespace icetag
