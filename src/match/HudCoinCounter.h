#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/ui/RectLayout.h"

namespace icetag {

class Engine;
class GameObject;
class Image;
class Text;

// The coin balance over a running match. It shows the stored total and, when a pickup pays
// into it, changes at once and pops: the coin and the number swell and flash gold for a moment.
class HudCoinCounter : public Component {
  public:
    static constexpr float kPopGrowth = 1.3f;
    static constexpr float kPopSeconds = 0.35f;
    // A digit of the label's bold face is about this wide, in font sizes: long balances are
    // set smaller so that even at the top of the pop they fit the label's box.
    static constexpr float kDigitWidth = 0.72f;

    Ref<Text> label;
    Ref<Image> icon;

    // A panel at `place` with the coin and the number: `<prefix>_coins_panel`, its icon
    // `<prefix>_coin_icon` and its label `<prefix>_coins`.
    static HudCoinCounter& Make(Engine& engine, GameObject& parent, const std::string& prefix,
                                const RectLayout& place);

    void OnEnable() override;
    void Update() override;

    bool popping() const { return popAge_ < kPopSeconds; }

  private:
    int balance() const;
    void show(int coins);
    void pose(float swell);

    int shown_ = -1;
    float popAge_ = kPopSeconds;
    bool sized_ = false;
    float fontSize_ = 0;
    float fittedSize_ = 0;
    Vec2 iconSize_;
    Color colour_;
};

}  // namespace icetag
