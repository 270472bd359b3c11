#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "scenes/MainUi.h"
#include "scenes/RaycastTargetGate.h"
#include "scenes/UiKit.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

constexpr float kViewWidth = 1700;
constexpr float kCardWidth = 250;
constexpr float kCardStep = 275;
constexpr float kCardHeight = 420;
// Kept inside the card's rounded ends, the name clear of the swatch above it.
constexpr float kCaptionBottom = 42, kCaptionHeight = 112;
constexpr float kSwatchBottom = 168, kSwatchSide = 170;

// Where the stage track's slide heads for each stage: the marker's x, read as a scroll position.
constexpr float kMarkerScroll[3] = {0.0f, 0.5f, 1.0f};

ScrollView& makeView(Engine& engine, const char* name, GameObject& parent, float height) {
    auto& view = engine.CreateObject(name, &parent).addComponent<ScrollView>();
    view.rect = at(0.5f, 0.42f, kViewWidth, height);
    view.color = Color{1, 1, 1, 0};
    view.contentWidth = kViewWidth;
    return view;
}

}  // namespace

void BuildStageCanvas(Engine& engine, MainUi& ui, const GameContent& content) {
    GameObject& canvas = ui.loadingStageCanvas->gameObject();
    MakeImage(engine, "stage_bg", canvas, RectLayout::stretch(), Color{0.09f, 0.17f, 0.38f, 0.94f},
              "gradient_up");
    ui.stageSelectText = &MakeText(engine, "stageSelectText", canvas, at(0.5f, 0.76f, 1200, 130),
                                   "SELECT AN ARENA", 96);

    ScrollView& classic = makeView(engine, "classicScrollRect", canvas, 480);
    ui.classicScrollRect = &classic;
    const auto& list = content.manifest.classicArenas;
    const float first = (kViewWidth - kCardStep * static_cast<float>(list.size() - 1)) / 2;
    for (size_t i = 0; i < list.size(); ++i) {
        const ArenaContent& arena = content.envLevels[static_cast<size_t>(list[i])];
        RectLayout place =
            RectLayout::anchored({0, 0.5f}, {first + kCardStep * i, 0}, {kCardWidth, kCardHeight});
        place.pivot = {0.5f, 0.5f};
        Button& card = MakeButton(engine, "arena_btn_" + std::to_string(list[i]),
                                  classic.gameObject(), place, "", arena.paint("wall"));
        // The floor's swatch with a chip of sky, and below it the name, on two lines at most.
        MakeImage(engine, "swatch", card.gameObject(),
                  CentredAbove(kSwatchBottom, kSwatchSide, kSwatchSide), arena.paint("floor"), "",
                  24);
        MakeImage(engine, "sky", card.gameObject(),
                  CentredAbove(kSwatchBottom + kSwatchSide - 100, 120, 60), arena.atmosphere.sky,
                  "", 20);
        MakeText(engine, "caption", card.gameObject(),
                 CentredAbove(kCaptionBottom, 240, kCaptionHeight), arena.caption, 34);
        // A crowned seeker hunts the player in this arena: say so beside its crown.
        if (arena.seeker) {
            MakeImage(engine, "seeker_badge", card.gameObject(), at(0.5f, 0.9f, 60, 60),
                      UiStyle::Gold, "crown");
            MakeText(engine, "seeker_note", card.gameObject(), at(0.5f, -0.07f, 280, 44),
                     "SEEKER HUNTS YOU", 24, UiStyle::Gold);
        }
        ui.arenaButtons.emplace_back(&card);
    }

    ScrollView& online = makeView(engine, "onlineScrollRect", canvas, 380);
    ui.onlineScrollRect = &online;
    MakeImage(engine, "track", online.gameObject(), at(0.5f, 0.55f, 1400, 26), UiStyle::Ice, "",
              13);
    for (int s = 0; s < 3; ++s) {
        const float x = 0.2f + 0.3f * static_cast<float>(s);
        Image& marker = MakeImage(engine, "lastImage_" + std::to_string(s), online.gameObject(),
                                  at(x, 0.55f, 130, 130), UiStyle::Gold, "circle");
        marker.transform().setLocalPosition({kMarkerScroll[s], 0, 0});
        MakeText(engine, "number", marker.gameObject(), RectLayout::stretch(),
                 std::to_string(s + 1), 64, UiStyle::Ink);
        MakeText(engine, "stage_caption", online.gameObject(), at(x, 0.18f, 420, 70),
                 content.envLevels[static_cast<size_t>(s)].caption, 40);
        ui.lastImage.emplace_back(&marker);
    }
    online.gameObject().SetActive(false);

    GameObject& stagePanel = MakeGroup(engine, "stage_no_panel", canvas);
    MakeText(engine, "stage_caption", stagePanel, at(0.44f, 0.76f, 400, 130), "STAGE", 96);
    ui.stageNoText = &MakeText(engine, "stageNoText", stagePanel, at(0.6f, 0.76f, 200, 130), "1",
                               110, UiStyle::Gold);
    stagePanel.SetActive(false);

    // The arrow is the button's graphic: while it is switched off the button shows nothing.
    Image& back = MakeImage(engine, "backBtn", canvas, at(0.07f, 0.9f, 150, 110), UiStyle::Paper,
                            "arrow_left");
    ui.backBtn = &back;
    ui.backButton = &MakeButton(engine, "back_button", back.gameObject(), RectLayout::stretch(), "",
                                Color{1, 1, 1, 0});
    auto& gate = back.gameObject().addComponent<RaycastTargetGate>();
    gate.graphic = &back;
    gate.button = ui.backButton;
}

}  // namespace icetag
