#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class ScrollView;
class UiElement;

// Fades the pieces of a scroll view out as they reach its edges, so that a name sliding past
// an edge is never shown cut in half: a piece whose box touches the edge is invisible, and it
// is wholly opaque once it lies `kFadeWidth` reference pixels inside.
class TrackEdgeFade : public Component {
  public:
    static constexpr float kFadeWidth = 24;

    Ref<ScrollView> view;
    // Each piece with the elements that share its fade (a marker and its number).
    struct Piece {
        Ref<UiElement> box;
        std::vector<Ref<UiElement>> faded;
    };
    std::vector<Piece> pieces;

    void LateUpdate() override;
    // The pieces' opacity for the view's current scroll on a screen of this size. Does
    // nothing when no rectangle, scroll, screen or opacity it depends on changed since the
    // last time.
    void apply(Vec2 screen);

  private:
    // Everything the fade is worked out from, as plain numbers to compare.
    void readInputs(Vec2 screen, std::vector<float>& out);

    std::vector<std::vector<float>> baseAlpha_;
    // The elements whose rectangles place the view and the pieces, found again when the
    // object tree changes.
    std::vector<const UiElement*> placing_;
    uint64_t placingVersion_ = UINT64_MAX;
    std::vector<float> lastInputs_;
    std::vector<float> inputs_;
};

}  // namespace icetag
