/*
 * Checks how one scene gives way to another. The fixture registers two scenes that each make one
 * named object and boots the first; tests then ask for a load, step frames and look up which
 * objects remain.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

using testing::kFrame;

struct SceneLoadFixture : ::testing::Test {
    Engine engine;
    SceneLoadFixture() {
        engine.trace().keepInMemory(true);
        engine.registerScene(0, [](Engine& e) { e.CreateObject("splash"); });
        engine.registerScene(1, [](Engine& e) { e.CreateObject("main"); });
        engine.BootScene(0);
    }
};

TEST_F(SceneLoadFixture, AsyncLoadLetsTheCurrentSceneRunOneMoreFrame) {
    Ref<GameObject> splash(engine.Find("splash"));
    engine.LoadSceneAsync(1);
    engine.runFrame(kFrame);
    EXPECT_TRUE(splash) << "the current scene runs on until the load completes";
    EXPECT_TRUE(engine.sceneLoadPending());
    // The async load takes a second frame, numbered 1, which is the frame the second scene event
    // carries; the first event is from BootScene.
    engine.runFrame(kFrame);
    EXPECT_FALSE(splash);
    EXPECT_NE(engine.Find("main"), nullptr);
    EXPECT_EQ(engine.currentScene(), 1);
    auto scenes = engine.trace().eventsOfKind("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["index"], 1);
    EXPECT_EQ(scenes[1]["frame"], 1);
}

TEST_F(SceneLoadFixture, LoadReplacesAtTheEndOfTheFrameAndKeepsMarkedObjects) {
    GameObject& keeper = engine.CreateObject("ads");
    GameObject& keeperChild = engine.CreateObject("ads_banner", &keeper);
    // Only the parent is marked; its child is kept along with it.
    keeper.setKeepAcrossScenes(true);
    Ref<GameObject> keptChild(keeperChild);
    engine.LoadScene(1);
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.Find("splash"), nullptr);
    EXPECT_NE(engine.Find("main"), nullptr);
    EXPECT_NE(engine.Find("ads"), nullptr);
    EXPECT_TRUE(keptChild);
}

TEST_F(SceneLoadFixture, UnknownBuildIndexIsRefused) {
    // Refused at the call itself, before a frame runs.
    EXPECT_THROW(engine.LoadScene(7), std::out_of_range);
    EXPECT_THROW(engine.LoadSceneAsync(-1), std::out_of_range);
}

}  // namespace
}  // namespace icetag
