#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace icetag {
namespace {

// An element's canvas is remembered between calls; every change of the object tree that
// moves it under another canvas, or takes its canvas away, is seen on the next call.
TEST(UiElementCanvasTest, FollowsTheObjectTree) {
    Engine e;
    GameObject& outer = e.CreateObject("outer");
    Canvas& outerCanvas = outer.addComponent<Canvas>();
    GameObject& inner = e.CreateObject("inner", &outer);
    GameObject& other = e.CreateObject("other");
    Canvas& otherCanvas = other.addComponent<Canvas>();
    Image& image = e.CreateObject("image", &inner).addComponent<Image>();
    EXPECT_EQ(image.canvas(), &outerCanvas);

    Canvas& innerCanvas = inner.addComponent<Canvas>();
    EXPECT_EQ(image.canvas(), &innerCanvas) << "a canvas added between";

    e.Destroy(innerCanvas);
    EXPECT_EQ(image.canvas(), &outerCanvas) << "a canvas destroyed, before the frame ends";

    image.transform().setParent(&other.transform());
    EXPECT_EQ(image.canvas(), &otherCanvas) << "moved under another canvas";

    image.transform().setParent(nullptr);
    EXPECT_EQ(image.canvas(), nullptr) << "under none";
}

}  // namespace
}  // namespace icetag
