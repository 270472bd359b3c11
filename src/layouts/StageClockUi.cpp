#include "layouts/StageClockUi.h"

#include "layouts/MainUi.h"
#include "layouts/UiKit.h"
#include "match/StageSkip.h"
#include "platform/ui/IndicatorKeepOut.h"

namespace icetag {
namespace {

// The clock's caption and time, side by side on its panel, each centred at its share of the
// panel's width.
RectLayout onClockPanel(float share, float w, float h) {
    RectLayout place = RectLayout::anchored({share, 0.5f}, {0, 0}, {w, h});
    place.pivot = {0.5f, 0.5f};
    return place;
}

}  // namespace

void BuildStageClockUi(Engine& engine, MainUi& ui, GameObject& hud, Vec2 topRightInset) {
    // Under the qualified count: how long the others have to fill the quota.
    Image& clockPanel =
        MakeImage(engine, "stage_clock_panel", hud,
                  RectLayout::anchored({1, 1}, topRightInset, {260, 76}), UiStyle::Panel, "", 36);
    clockPanel.gameObject().addComponent<IndicatorKeepOut>();
    MakeText(engine, "stage_clock_caption", clockPanel.gameObject(), onClockPanel(0.3f, 120, 64),
             "TIME", 30, UiStyle::Ice);
    ui.stageClockText = &MakeText(engine, "stageClockText", clockPanel.gameObject(),
                                  onClockPanel(0.7f, 130, 70), "0:00", 44);
    clockPanel.gameObject().SetActive(false);

    // Above the throw button, under the right thumb and clear of the middle, where the player
    // runs; its key is written under it.
    GameObject& skip = MakeGroup(engine, "stage_skip", hud);
    ui.skipStageBtn =
        &MakeButton(engine, "skip_stage_btn", skip,
                    RectLayout::anchored({1, 0.5f}, {-60, 0}, {300, 110}), "SKIP", UiStyle::Go);
    MakeText(engine, "skip_stage_key", ui.skipStageBtn->gameObject(),
             RectLayout::anchored({0.5f, 0}, {0, -28}, {300, 46}), "ENTER", 30, UiStyle::Paper);
    ui.skipStageBtn->gameObject().addComponent<IndicatorKeepOut>();
    ui.skipStageBtn->gameObject().SetActive(false);
    skip.addComponent<StageSkip>().button = &ui.skipStageBtn->gameObject();
}

}  // namespace icetag
