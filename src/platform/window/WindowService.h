#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/render/DrawStats.h"
#include "platform/render/SceneDrawer.h"
#include "platform/window/PlacementKeeper.h"
#include "platform/window/SdlEventRouter.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/UiPointer.h"

namespace icetag {

class GlRenderer;
class HouseAdsSdk;
class Input;

// The game's window: owns the SDL window and its OpenGL ES 3.0 context, feeds SDL events
// into the engine's input at step 1 of each simulation step (before any script feeder) and
// draws each displayed frame (`present`): the scene from the current camera, the canvases, the
// off-screen indicators and the house ads of an AdsSdkService holding HouseAdsSdk, then presents
// it. Closing the window quits the engine. Throws std::runtime_error from the constructor when no
// window can be opened.
class WindowService : public EngineService {
  public:
    explicit WindowService(Engine& engine, const WindowConfig& config = {});
    ~WindowService() override;

    void beginFrame() override { pumpEvents(engine().input()); }
    void endOfFrame() override;
    void present() override;
    void beforeSceneUnload() override;

    // Draws the current state and writes it as a PNG of the drawable's size; false when the
    // file cannot be written.
    bool saveScreenshot(const std::string& path);
    // Where F12 puts its screenshots.
    void setScreenshotDirectory(std::string directory) {
        screenshotDirectory_ = std::move(directory);
    }
    void setGroundProbe(SceneDrawer::GroundProbe probe) {
        sceneDrawer_.setGroundProbe(std::move(probe));
    }

    SdlWindow& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }
    UiPointer& pointer() { return pointer_; }
    Vec2 screenSize() const;
    const DrawStats& lastFrameStats() const;
    int peakDrawCalls() const;
    int framesDrawn() const { return framesDrawn_; }
    int gamepadsAttached() const { return router_.gamepads().attached(); }

    // Applies every waiting SDL event to `input` (what beginFrame does).
    void pumpEvents(Input& input);

  private:
    // F11 toggles full screen and F12 saves a screenshot, whoever pressed them.
    void applyWindowKeys(const Input& input);
    void drawFrame();
    bool cameraPlaneCanvasShown();
    void presentFrame();
    // Stores where the window sits once a move, resize or full-screen switch has settled.
    void keepPlacement();
    HouseAdsSdk* houseAds() const;
    std::string nextScreenshotPath();

    // The window goes last: GL objects must die while their context lives.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    SceneDrawer sceneDrawer_;
    UiPointer pointer_;
    SdlEventRouter router_;
    PlacementKeeper placementKeeper_;
    std::string screenshotDirectory_ = ".";
    bool screenshotRequested_ = false;
    int screenshotCount_ = 0;
    int framesDrawn_ = 0;
    bool sceneJustBuilt_ = false;
    bool lastStepBuiltScene_ = false;
};

}  // namespace icetag
