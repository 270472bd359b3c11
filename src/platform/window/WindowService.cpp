#include "platform/window/WindowService.h"

#include <ctime>
#include <iostream>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/sdk/AdsSdkService.h"
#include "platform/sdk/HouseAdsSdk.h"
#include "platform/storage/StoredSettingsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/window/HouseAdOverlay.h"
#include "platform/window/IndicatorDrawer.h"
#include "platform/window/UiDrawer.h"
#include "platform/window/WindowPlacement.h"

namespace icetag {

// Members are initialised in the order they are declared, so the window and its context exist
// before the renderer is built.
WindowService::WindowService(Engine& engine, const WindowConfig& config)
    : EngineService(engine),
      window_(std::make_unique<SdlWindow>(config)),
      renderer_(std::make_unique<GlRenderer>()),
      pointer_(engine),
      router_(pointer_) {
    // Input has a screen size before the first pumpEvents sets it again.
    engine.input().setScreenSize(screenSize());
    // A showing interstitial covers the game and takes every press.
    router_.setIntercept([this](Vec2 point, Vec2 screen) {
        HouseAdsSdk* ads = houseAds();
        return ads != nullptr && HouseAdOverlay::press(*ads, point, screen);
    });
    // And every pad button: south or east closes it, as its close control would.
    router_.setPadIntercept([this](const char* key) {
        HouseAdsSdk* ads = houseAds();
        if (ads == nullptr || !ads->interstitialShowing()) return false;
        // Wrapping the key in a string_view compares its characters, not pointer addresses.
        if (std::string_view(key) == Input::kPadSouth || std::string_view(key) == Input::kPadEast)
            ads->close();
        return true;
    });
}

WindowService::~WindowService() {
    // Release GL objects before the context goes.
    renderer_.reset();
}

Vec2 WindowService::screenSize() const {
    const SDL_Point p = window_->drawableSize();
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

const DrawStats& WindowService::lastFrameStats() const { return renderer_->lastFrameStats(); }

int WindowService::peakDrawCalls() const { return renderer_->peakDrawCalls(); }

// Callers must check for null, which is the answer when the engine has no AdsSdkService.
HouseAdsSdk* WindowService::houseAds() const {
    auto* service = engine().findService<AdsSdkService>();
    return service != nullptr ? service->sdkAs<HouseAdsSdk>() : nullptr;
}

void WindowService::pumpEvents(Input& input) {
    // SDL reports the mouse in window coordinates while the game works in drawable pixels, so the
    // router gets both sizes. Both are read once, ahead of the loop: a resize among these events
    // changes the scale only at the next pump.
    const SDL_Point windowSize = window_->size();
    const Vec2 drawable = screenSize();
    input.setScreenSize(drawable);
    WindowRequests requests;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        router_.handle(event, input,
                       {static_cast<float>(windowSize.x), static_cast<float>(windowSize.y)},
                       drawable, requests);
    }
    // Acted on after the queue is empty, so events waiting behind the close request still reach
    // the input.
    if (requests.quit) engine().Quit();
}

// After the frame's input is complete, so that a script's keys count as the keyboard's.
void WindowService::applyWindowKeys(const Input& input) {
    if (input.GetKeyDown("F11")) window_->toggleFullScreen();
    if (input.GetKeyDown("F12")) screenshotRequested_ = true;
}

void WindowService::drawFrame() {
    const Vec2 screen = screenSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    const PixelSize scene = window_->beginFrame(cameraPlaneCanvasShown() ? PixelSize{width, height}
                                                                         : window_->sceneSize());
    const std::optional<CameraView> view =
        sceneDrawer_.draw(engine(), *renderer_, scene.width, scene.height);
    if (!(scene == PixelSize{width, height})) {
        window_->finishScene();
        renderer_->beginOverlay(width, height);
    }
    // The indicators mark characters in the scene: the controls and counters draw over them.
    if (view) IndicatorDrawer::draw(engine(), renderer_->ui(), *view, screen);
    UiDrawer(renderer_->ui(), pointer_).draw(engine(), screen, view ? &*view : nullptr);
    if (HouseAdsSdk* ads = houseAds()) HouseAdOverlay::draw(*ads, renderer_->ui(), screen);
    renderer_->endFrame();
    window_->finishFrame();
}

// Such a canvas is depth-tested against the scene, so it shares the scene's buffer; its
// text stays sharp only when that buffer has the window's full density.
bool WindowService::cameraPlaneCanvasShown() {
    for (const Canvas* c : engine().FindObjectsOfType<Canvas>())
        if (c->enabled() && c->renderMode == Canvas::RenderMode::Camera) return true;
    return false;
}

void WindowService::endOfFrame() {
    applyWindowKeys(engine().input());
    // A scene built in this step has not placed its cameras nor run its first step: shown
    // now it would flash another camera's view and menus about to change. The last picture
    // stays up until a step has run on the new scene.
    lastStepBuiltScene_ = sceneJustBuilt_;
    sceneJustBuilt_ = false;
    for (Button* b : engine().FindObjectsOfType<Button>()) {
        if (b->pressedFrames > 0) --b->pressedFrames;
    }
}

void WindowService::present() {
    // Nothing is drawn while minimised: nobody sees it.
    if (!lastStepBuiltScene_ && !window_->minimised()) presentFrame();
    keepPlacement();
}

void WindowService::keepPlacement() {
    auto* settings = engine().findService<StoredSettingsService>();
    // A minimised window is not observed, so its placement then never replaces the stored one.
    if (settings == nullptr || window_->minimised()) return;
    const double seconds = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    if (auto placement = placementKeeper_.observe(WindowPlacement::of(*window_), seconds))
        placement->save(*settings);
}

void WindowService::presentFrame() {
    drawFrame();
    ++framesDrawn_;
    if (screenshotRequested_) {
        // Cleared before the attempt, so a failed write is reported once and not repeated every
        // frame.
        screenshotRequested_ = false;
        const std::string path = nextScreenshotPath();
        const Vec2 screen = screenSize();
        // Captured before the swap, since the back buffer's contents are not guaranteed after it.
        if (Screenshot::writePng(path, Screenshot::capture(static_cast<int>(screen.x),
                                                           static_cast<int>(screen.y)))) {
            std::cerr << "icetag: screenshot saved to " << path << '\n';
        } else {
            std::cerr << "icetag: cannot write the screenshot " << path << '\n';
        }
    }
    window_->swap();
}

void WindowService::beforeSceneUnload() {
    pointer_.cancelAll();
    sceneJustBuilt_ = true;
}

// Draws without swapping or counting the frame, so framesDrawn stays as it was.
bool WindowService::saveScreenshot(const std::string& path) {
    drawFrame();
    const Vec2 screen = screenSize();
    return Screenshot::writePng(
        path, Screenshot::capture(static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

// The counter separates shots taken within one second: the first name ends in -1, the second in
// -2. It rises on a failed write too.
std::string WindowService::nextScreenshotPath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return screenshotDirectory_ + "/icetag-" + stamp + "-" + std::to_string(++screenshotCount_) +
           ".png";
}

}  // namespace icetag
