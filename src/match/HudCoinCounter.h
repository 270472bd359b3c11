#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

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
    // The number's colour while it pops.
    Color popColour;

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
