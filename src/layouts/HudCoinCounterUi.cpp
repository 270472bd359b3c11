#include "layouts/HudCoinCounterUi.h"

#include "layouts/UiKit.h"
#include "match/HudCoinCounter.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/IndicatorKeepOut.h"
#include "platform/ui/Text.h"

namespace icetag {

HudCoinCounter& MakeHudCoinCounter(Engine& engine, GameObject& parent, const std::string& prefix,
                                   const RectLayout& place) {
    Image& panel =
        MakeImage(engine, prefix + "_coins_panel", parent, place, UiStyle::Panel, "", 40);
    panel.gameObject().addComponent<IndicatorKeepOut>();
    GameObject& coins = panel.gameObject();
    RectLayout coinPlace = RectLayout::anchored({0, 0.5f}, {44, 0}, {56, 56});
    coinPlace.pivot = {0.5f, 0.5f};
    auto& counter = coins.addComponent<HudCoinCounter>();
    counter.popColour = UiStyle::Gold;
    counter.icon =
        &MakeImage(engine, prefix + "_coin_icon", coins, coinPlace, UiStyle::Gold, "coin");
    // Left-aligned beside the coin, so that a pop swells away from it.
    counter.label = &MakeText(engine, prefix + "_coins", coins,
                              RectLayout::anchored({0, 0.5f}, {84, 0}, {170, 90}), "0", 46);
    counter.label->align = Text::Align::Left;
    return counter;
}

}  // namespace icetag
