#include <gtest/gtest.h>

#include "meta/TrackEdgeFade.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace icetag {
namespace {

constexpr Vec2 kScreen{1920, 1080};

// A 1000 px view on a 1920 x 1080 canvas over 3000 px of content, and one 100 px piece that
// starts 500 px into the content: in the middle of the view at scroll 0, beyond its left
// edge at scroll 0.5.
class TrackEdgeFadeTest : public ::testing::Test {
  protected:
    TrackEdgeFadeTest() {
        GameObject& root = e.CreateObject("canvas");
        root.addComponent<Canvas>();
        GameObject& v = e.CreateObject("view", &root);
        view = &v.addComponent<ScrollView>();
        view->rect = RectLayout::centered({0, 0}, {1000, 200});
        view->contentWidth = 3000;
        piece = &e.CreateObject("piece", &v).addComponent<Image>();
        piece->rect = RectLayout::anchored({0, 0.5f}, {550, 0}, {100, 100});
        fade = &v.addComponent<TrackEdgeFade>();
        fade->view = view;
        fade->pieces.push_back({piece, {piece}});
    }

    Engine e;
    ScrollView* view = nullptr;
    Image* piece = nullptr;
    TrackEdgeFade* fade = nullptr;
};

// Frames where nothing moved leave the work out, but whatever the fade depends on (the
// scroll, a piece's rectangle, an opacity written by someone else) is faded afresh.
TEST_F(TrackEdgeFadeTest, FadesAgainWhenWhatItDependsOnChanges) {
    fade->apply(kScreen);
    EXPECT_EQ(piece->color.a, 1) << "inside the view";

    view->horizontalNormalizedPosition = 0.5f;
    fade->apply(kScreen);
    EXPECT_EQ(piece->color.a, 0) << "scrolled past the left edge";

    piece->color.a = 1;
    fade->apply(kScreen);
    EXPECT_EQ(piece->color.a, 0) << "an opacity written since is faded again";

    piece->rect.offset.x = 1550;
    fade->apply(kScreen);
    EXPECT_EQ(piece->color.a, 1) << "the piece moved back into the view";

    fade->apply({1280, 720});
    EXPECT_EQ(piece->color.a, 1) << "another screen, the same place in reference pixels";
    view->rect.size.x = 200;
    fade->apply({1280, 720});
    EXPECT_EQ(piece->color.a, 0) << "the view narrowed round its centre, the piece outside";
}

}  // namespace
}  // namespace icetag
