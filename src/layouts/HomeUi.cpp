#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

// The coin counter sits in the top right corner, beside the top banner: that is 320 of the
// 360 density-independent pixels across the short side, which on a 4:3 window leaves 250
// reference pixels of the canvas beside it.
constexpr float kCoinsWidth = 240, kCoinsHeight = 80, kCoinsMargin = 16;

// The sound panel is laid out from its bottom left corner, in reference pixels.
constexpr float kSoundPanelWidth = 900, kSoundPanelHeight = 680;
constexpr float kQuitWidth = 720, kQuitHeight = 330;

RectLayout inPanel(float x, float y, float w, float h) {
    return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
}

// Caption, slider and the two level buttons of one row, side by side with room between them
// for the slider's knob at either end (its radius is 0.45 of the slider's height).
void soundRow(Engine& engine, GameObject& panel, const char* caption, const char* name, float y,
              float value, Ref<Slider>& slider, Ref<Button>& mute, Ref<Button>& full) {
    Text& words = MakeText(engine, std::string(name) + "_caption", panel,
                           inPanel(50, y - 30, 210, 60), caption, 40);
    words.align = Text::Align::Left;
    auto& s = engine.CreateObject(name, &panel).addComponent<Slider>();
    s.rect = inPanel(300, y - 20, 320, 40);
    s.color = UiStyle::Ice;
    s.setValue(value);
    slider = &s;
    mute = &MakeButton(engine, std::string(name) + "_mute", panel, inPanel(670, y - 40, 95, 80), "",
                       UiStyle::Hot);
    AddIcon(engine, mute->gameObject(), "speaker_off", UiStyle::Paper, 0.7f);
    full = &MakeButton(engine, std::string(name) + "_full", panel, inPanel(780, y - 40, 95, 80), "",
                       UiStyle::Go);
    AddIcon(engine, full->gameObject(), "speaker_on", UiStyle::Paper, 0.7f);
}

}  // namespace

void BuildHomeUi(Engine& engine, MainUi& ui) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    ui.bg = &MakeImage(engine, "bg", canvas, RectLayout::stretch(), Color{0.55f, 0.8f, 1.0f, 0.16f},
                       "gradient_up");

    GameObject& coins =
        MakeImage(engine, "coins_panel", canvas,
                  RectLayout::anchored({1, 1}, {-kCoinsMargin, -30}, {kCoinsWidth, kCoinsHeight}),
                  UiStyle::Panel, "", 36)
            .gameObject();
    MakeImage(engine, "coin_icon", coins, RectLayout::anchored({0, 0.5f}, {12, 0}, {56, 56}),
              UiStyle::Gold, "coin");
    // Five digits fit beside the coin.
    ui.totalCoinsTextMain =
        &MakeText(engine, "totalCoinsTextMain", coins,
                  RectLayout::anchored({1, 0.5f}, {-8, 0}, {156, kCoinsHeight}), "0", 44);

    GameObject& home = MakeGroup(engine, "home", canvas);
    ui.home = &home;
    // The top of the screen is the banner's.
    GameObject& title = MakeGroup(engine, "home_title", home);
    ui.homeTitle = &title;
    MakeText(engine, "title_text", title, at(0.5f, 0.74f, 1200, 170), "ICE TAG", 150);
    // Dark words where the sky meets the snow: both are pale.
    MakeText(engine, "subtitle_text", title, at(0.5f, 0.63f, 1000, 70), "FREEZE THEM ALL!", 46,
             UiStyle::Deep);

    GameObject& start = MakeGroup(engine, "startBtn", home);
    ui.startBtn = &start;
    ui.seek_btn = &MakeButton(engine, "seek_btn", start, at(0.28f, 0.16f, 540, 170), "CLASSIC",
                              UiStyle::Deep);
    ui.hide_btn = &MakeButton(engine, "hide_btn", start, at(0.72f, 0.16f, 540, 170), "KNOCK-OUT",
                              UiStyle::Warm);

    ui.shopBtn =
        &MakeButton(engine, "shop_btn", home, at(0.08f, 0.56f, 220, 140), "SHOP", UiStyle::Go);
    ui.settingsBtn = &MakeButton(engine, "settings_btn", home, at(0.08f, 0.4f, 220, 140), "SOUND",
                                 UiStyle::Deep);

    // Opaque, over a dimmed home screen: nothing of it shows through the words.
    GameObject& backdrop = MakeBackdrop(engine, "settings_panel", canvas);
    ui.settingsPanel = &backdrop;
    GameObject& panel =
        MakeImage(engine, "settings_box", backdrop,
                  at(0.5f, 0.5f, kSoundPanelWidth, kSoundPanelHeight), UiStyle::PanelSolid, "", 36)
            .gameObject();
    panel.getComponent<Image>()->blocksPresses = true;
    MakeText(engine, "settings_title", panel, inPanel(150, 560, 600, 90), "SOUND", 64);
    soundRow(engine, panel, "MUSIC", "music", 480, 0.7f, ui.music, ui.muteMusic, ui.fullMusic);
    soundRow(engine, panel, "EFFECTS", "sound", 360, 1.0f, ui.sound, ui.muteSound, ui.fullSound);
    // A phone buzzes on a freeze, a catch and a hit; the sound manager keeps the switch.
    MakeText(engine, "vibration_caption", panel, inPanel(50, 210, 400, 60), "VIBRATION", 40).align =
        Text::Align::Left;
    ui.vibrationSwitch = &MakeButton(engine, "vibration_switch", panel, inPanel(670, 200, 205, 80),
                                     "ON", UiStyle::Ice);
    ui.settingsClose =
        &MakeButton(engine, "settings_close", panel,
                    inPanel(kSoundPanelWidth / 2 - 140, 40, 280, 100), "OK", UiStyle::Go);
    backdrop.SetActive(false);

    GameObject& quit = MakeBackdrop(engine, "quit_panel", canvas);
    ui.quitPanel = &quit;
    GameObject& box = MakeImage(engine, "quit_box", quit, at(0.5f, 0.5f, kQuitWidth, kQuitHeight),
                                UiStyle::PanelSolid, "", 36)
                          .gameObject();
    MakeText(engine, "quit_question", box, inPanel(40, 190, kQuitWidth - 80, 100), "Quit IceTag?",
             64);
    ui.quitNo = &MakeButton(engine, "quit_no", box, inPanel(60, 40, 270, 110), "NO", UiStyle::Go);
    ui.quitYes = &MakeButton(engine, "quit_yes", box, inPanel(kQuitWidth - 330, 40, 270, 110),
                             "YES", UiStyle::Hot);
    quit.SetActive(false);
}

}  // namespace icetag
