#include "platform/ui/Canvas.h"
#include "scenes/MainUi.h"
#include "scenes/UiKit.h"
#include "tutorial/TutorialDoor.h"

namespace icetag {
namespace {

RectLayout at(float x, float y, float w, float h) {
    return RectLayout::anchored({x, y}, {0, 0}, {w, h});
}

}  // namespace

void BuildTutorialDoor(Engine& engine, MainUi& ui) {
    GameObject& canvas = ui.mainCanvas->gameObject();
    auto& door = canvas.addComponent<TutorialDoor>();
    Bind(MakeButton(engine, "tutorials_btn", *ui.home, at(0.08f, 0.72f, 220, 140), "HELP",
                    UiStyle::Warm),
         door, "OnClickTutorials");

    GameObject& panel = MakeImage(engine, "tutorials_panel", canvas, at(0.5f, 0.5f, 900, 560),
                                  UiStyle::Panel, "", 36)
                            .gameObject();
    MakeText(engine, "tutorials_title", panel, at(0.5f, 0.85f, 760, 90), "TUTORIALS", 64);
    MakeText(engine, "tutorials_caption", panel, at(0.5f, 0.68f, 760, 70), "Play a tutorial again",
             38, UiStyle::Ice, false);
    Bind(MakeButton(engine, "classic_tut_btn", panel, at(0.27f, 0.42f, 360, 150), "CLASSIC",
                    UiStyle::Deep),
         door, "OnClickClassicTut");
    Bind(MakeButton(engine, "knockout_tut_btn", panel, at(0.73f, 0.42f, 360, 150), "KNOCK-OUT",
                    UiStyle::Warm),
         door, "OnClickMulTut");
    Bind(MakeButton(engine, "tutorials_close", panel, at(0.5f, 0.14f, 280, 100), "CLOSE",
                    UiStyle::Go),
         door, "OnClickCloseTutorials");
    panel.SetActive(false);
    door.panel = &panel;
}

}  // namespace icetag
