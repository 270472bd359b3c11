#pragma once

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
    // The pieces' opacity for the view's current scroll on a screen of this size.
    void apply(Vec2 screen);

  private:
    std::vector<std::vector<float>> baseAlpha_;
};

}  // namespace icetag
