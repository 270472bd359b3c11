#include "match/HudCoinCounter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace icetag {

int HudCoinCounter::balance() const {
    return StoredProgress(engine()).read(StoredKeys::TotalCoins);
}

void HudCoinCounter::OnEnable() {
    if (!sized_ && label && icon) {
        fontSize_ = label->fontSize;
        iconSize_ = icon->rect.size;
        colour_ = label->color;
        fittedSize_ = fontSize_;
        sized_ = true;
    }
    // Coming into a match shows the balance as it stands, without a pop.
    popAge_ = kPopSeconds;
    show(balance());
    pose(0);
}

void HudCoinCounter::Update() {
    const int coins = balance();
    if (coins != shown_) {
        // More coins pop; a balance spent elsewhere only changes.
        if (coins > shown_) popAge_ = 0;
        show(coins);
    }
    if (!popping()) return;
    popAge_ += static_cast<float>(engine().time().scaledDeltaTime());
    const float k = std::min(popAge_ / kPopSeconds, 1.0f);
    // Up and back down again over the pop.
    pose(std::sin(k * std::numbers::pi_v<float>));
}

void HudCoinCounter::show(int coins) {
    shown_ = coins;
    if (!label) return;
    const std::string text = std::to_string(coins);
    label->setText(text);
    if (!sized_) return;
    const float fits =
        label->rect.size.x / (static_cast<float>(text.size()) * kDigitWidth * kPopGrowth);
    fittedSize_ = std::min(fontSize_, fits);
    label->fontSize = fittedSize_;
}

void HudCoinCounter::pose(float swell) {
    if (!sized_) return;
    const float scale = 1 + (kPopGrowth - 1) * swell;
    label->fontSize = fittedSize_ * scale;
    icon->rect.size = iconSize_ * scale;
    label->color = swell > 0.05f ? popColour : colour_;
}

}  // namespace icetag
