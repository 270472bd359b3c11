#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "support/TempDir.h"
#include "support/WindowTestDisplay.h"

namespace icetag::testing {

// A suite of tests that open windows: the display is set up once for the suite, from display
// number `FirstDisplay` on when a private Xvfb is needed, and a test is skipped when there is
// none. Each test has a scratch directory.
template <int FirstDisplay = 160>
class WindowDisplayTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = std::make_unique<WindowTestDisplay>(FirstDisplay); }
    static void TearDownTestSuite() { display_.reset(); }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << "no X display and no Xvfb to start one";
    }

    TempDir dir;

  private:
    inline static std::unique_ptr<WindowTestDisplay> display_;
};

}  // namespace icetag::testing
