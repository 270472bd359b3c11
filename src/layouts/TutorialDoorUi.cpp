#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "platform/ui/Canvas.h"
#include "tutorial/TutorialDoor.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

// Placed from the panel's centre, in reference pixels.
RectLayout from(float x, float y, float w, float h) {
    return RectLayout::anchored({0.5f, 0.5f}, {x, y}, {w, h});
}

// Opaque: the title and the mode buttons behind it must not show through.
constexpr Color kOpaquePanel{0.1f, 0.16f, 0.32f, 1};

}  // namespace

void BuildTutorialDoor(Engine& engine, MainUi& ui) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    auto& door = canvas.addComponent<TutorialDoor>();
    ui.tutorialsBtn = &Bind(MakeButton(engine, "tutorials_btn", *ui.home,
                                       at(0.08f, 0.72f, 220, 140), "HELP", UiStyle::Warm),
                            door, "OnClickTutorials");

    GameObject& backdrop = MakeBackdrop(engine, "tutorials_panel", canvas);
    GameObject& panel = MakeImage(engine, "tutorials_box", backdrop, at(0.5f, 0.56f, 900, 480),
                                  kOpaquePanel, "", 36)
                            .gameObject();
    MakeText(engine, "tutorials_title", panel, from(0, 170, 760, 90), "TUTORIALS", 64);
    MakeText(engine, "tutorials_caption", panel, from(0, 100, 760, 70), "Play a tutorial again", 38,
             UiStyle::Ice, false);
    ui.classicTutBtn = &Bind(MakeButton(engine, "classic_tut_btn", panel, from(-200, -15, 360, 130),
                                        "CLASSIC", UiStyle::Deep),
                             door, "OnClickClassicTut");
    Bind(MakeButton(engine, "knockout_tut_btn", panel, from(200, -15, 360, 130), "KNOCK-OUT",
                    UiStyle::Warm),
         door, "OnClickMulTut");
    ui.tutorialsClose = &Bind(
        MakeButton(engine, "tutorials_close", panel, from(0, -170, 280, 90), "CLOSE", UiStyle::Go),
        door, "OnClickCloseTutorials");
    backdrop.SetActive(false);
    door.panel = &backdrop;
}

}  // namespace icetag
