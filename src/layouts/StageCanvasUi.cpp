#include "content/ArenaPlan.h"
#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "meta/RaycastTargetGate.h"
#include "meta/TrackEdgeFade.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PlanPicture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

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

// The knock-out stage track: a start flag, then one marker per stage, longer than the view.
// Each stage's slide carries the view from the start toward its marker.
constexpr float kTrackWidth = 4000;
constexpr float kTrackStart = 850;  // the flag, in the middle of the view at scroll 0
// Close enough that both neighbours of the stage in the middle show whole, and far enough
// that the next ones out lie wholly beyond the view's edges.
constexpr float kMarkerStep = 560;
// The slide eases the scroll position toward the marker's x by 0.00005 of each frame's delta
// time, over 300 frames: at 60 frames a second it covers 1 / 4000 of the way. The marker's x
// is set so that the view ends with the marker in its middle.
constexpr float kSlideShare = 300 * 0.00005f / 60;

ScrollView& makeView(Engine& engine, const char* name, GameObject& parent, float height,
                     float contentWidth = kViewWidth);

void buildStageTrack(Engine& engine, MainUi& ui, GameObject& canvas, const GameContent& content) {
    ScrollView& online = makeView(engine, "onlineScrollRect", canvas, 380, kTrackWidth);
    ui.onlineScrollRect = &online;
    GameObject& track = online.gameObject();
    const auto along = [](float x, float y, float w, float h) {
        RectLayout place = RectLayout::anchored({0, y}, {x, 0}, {w, h});
        place.pivot = {0.5f, 0.5f};
        return place;
    };
    const float end = kTrackStart + kMarkerStep * 3.4f;
    MakeImage(engine, "track", track, along((kTrackStart + end) / 2, 0.55f, end - kTrackStart, 26),
              UiStyle::Ice, "", 13);
    // Names sliding past the view's edges fade out rather than show cut in half.
    auto& fade = track.addComponent<TrackEdgeFade>();
    fade.view = &online;
    const auto fades = [&fade](UiElement& e) { fade.pieces.push_back({&e, {&e}}); };
    Image& flag = MakeImage(engine, "start_flag", track, along(kTrackStart, 0.55f, 90, 90),
                            UiStyle::Paper, "circle");
    fades(flag);
    fades(MakeText(engine, "start_caption", track, along(kTrackStart, 0.2f, 300, 60), "LOBBY", 36));
    const float overflow = kTrackWidth - kViewWidth;
    for (int s = 0; s < 3; ++s) {
        const float x = kTrackStart + kMarkerStep * static_cast<float>(s + 1);
        Image& marker = MakeImage(engine, "lastImage_" + std::to_string(s), track,
                                  along(x, 0.55f, 150, 150), UiStyle::Gold, "circle");
        const float scroll = (x - kViewWidth / 2) / overflow;
        marker.transform().setLocalPosition({scroll / kSlideShare, 0, 0});
        ui.lastImage.emplace_back(&marker);
        Text& number = MakeText(engine, "number", marker.gameObject(), RectLayout::stretch(),
                                std::to_string(s + 1), 72, UiStyle::Ink);
        fade.pieces.push_back({&marker, {&marker, &number}});
        fades(MakeText(engine, "stage_caption", track, along(x, 0.22f, 520, 64),
                       content.envLevels[static_cast<size_t>(s)].caption, 40));
        if (static_cast<size_t>(s) < content.stage.stage.size())
            fades(MakeText(
                engine, "stage_quota", track, along(x, 0.06f, 520, 56),
                "TOP " +
                    std::to_string(
                        content.stage.stage[static_cast<size_t>(s)].totalPlayersWhoCanQualify) +
                    " GO THROUGH",
                32, UiStyle::Ice));
    }
    online.gameObject().SetActive(false);
}

ScrollView& makeView(Engine& engine, const char* name, GameObject& parent, float height,
                     float contentWidth) {
    auto& view = engine.CreateObject(name, &parent).addComponent<ScrollView>();
    view.rect = at(0.5f, 0.42f, kViewWidth, height);
    view.color = Color{1, 1, 1, 0};
    view.contentWidth = contentWidth;
    return view;
}

}  // namespace

void BuildStageCanvas(Engine& engine, MainUi& ui, const GameContent& content) {
    GameObject& canvas = ui.loadingStageCanvas->gameObject();
    // Opaque: the home screen does not show through the arena list.
    MakeImage(engine, "stage_ground", canvas, RectLayout::stretch(), Color{0.2f, 0.34f, 0.6f, 1});
    MakeImage(engine, "stage_bg", canvas, RectLayout::stretch(), Color{0.09f, 0.17f, 0.38f, 0.94f},
              "gradient_up");
    ui.stageSelectText = &MakeText(engine, "stageSelectText", canvas, at(0.5f, 0.76f, 1200, 130),
                                   "SELECT AN ARENA", 96);
    // Children of the title, so that they show with it: the arena list of the classic mode.
    GameObject& title = ui.stageSelectText->gameObject();
    ui.ladderText =
        &MakeText(engine, "ladderText", title,
                  RectLayout::anchored({0.5f, 1}, {0, 130}, {1000, 70}), "", 56, UiStyle::Ice);
    ui.ladderWinsText =
        &MakeText(engine, "ladderWinsText", title,
                  RectLayout::anchored({0.5f, 1}, {0, 56}, {1000, 44}), "", 32, UiStyle::Paper);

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
        // The arena seen from above against its sky, and below it the name, on two lines at
        // most.
        auto& plan = engine.CreateObject("swatch", &card.gameObject()).addComponent<PlanPicture>();
        plan.rect = CentredAbove(kSwatchBottom, kSwatchSide, kSwatchSide);
        plan.color = arena.atmosphere.sky;
        plan.cornerRadius = 24;
        plan.shapes = ArenaPlan(arena, 1);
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

    buildStageTrack(engine, ui, canvas, content);

    GameObject& stagePanel = MakeGroup(engine, "stage_no_panel", canvas);
    MakeText(engine, "stage_caption", stagePanel, at(0.44f, 0.66f, 400, 130), "STAGE", 96);
    ui.stageNoText = &MakeText(engine, "stageNoText", stagePanel, at(0.6f, 0.66f, 200, 130), "1",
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
