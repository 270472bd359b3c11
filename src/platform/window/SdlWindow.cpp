#include "platform/window/SdlWindow.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/render/MultisampleTarget.h"
#include "platform/window/NoDisplayError.h"
#include "platform/window/SanitizerSupport.h"
#include "platform/window/WindowIcon.h"
#include "platform/window/WindowPlacement.h"

namespace icetag {

namespace {

void requestContext() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// With a stale DISPLAY SDL quietly settles for a driver that draws nowhere, and the game
// would run in a window nobody can see. Only the drivers of the displays the environment
// names are tried; SDL_VIDEODRIVER, when set, still has the last word.
void preferNamedDisplays(const std::string& x11, const std::string& wayland) {
    std::string drivers = x11.empty() ? "" : "x11";
    if (!wayland.empty()) drivers += drivers.empty() ? "wayland" : ",wayland";
    if (!drivers.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

// A job run beside the caller from start() on, or at once if never started; it has finished
// by the time finish() returns or this goes.
class SideJob {
  public:
    explicit SideJob(std::function<void()> job) : job_(std::move(job)) {}
    ~SideJob() { finish(); }
    SideJob(const SideJob&) = delete;
    SideJob& operator=(const SideJob&) = delete;

    void start() {
#ifndef __EMSCRIPTEN__  // a page may have no threads: run it in turn
        if (job_) thread_ = std::thread(std::exchange(job_, nullptr));
#endif
    }
    void finish() {
        if (thread_.joinable()) thread_.join();
        if (job_) std::exchange(job_, nullptr)();
    }

  private:
    std::function<void()> job_;
    std::thread thread_;
};

bool drawsNowhere(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "dummy") == 0;
}

}  // namespace

SdlWindow::SdlWindow(const WindowConfig& config) {
    const std::string x11 = environment("DISPLAY"), wayland = environment("WAYLAND_DISPLAY");
    const std::string display = !x11.empty() ? x11 : wayland;
    preferNamedDisplays(x11, wayland);
    // Nothing else starts or stops an SDL subsystem or sets a hint while it runs.
    SideJob alongside(config.alongsideOpening);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError(display);
    if (environment("SDL_VIDEODRIVER").empty() && drawsNowhere(SDL_GetCurrentVideoDriver())) {
        alongside.finish();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplayError(display);
    }
    alongside.start();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;

    WindowConfig placed = config;
    if (placed.place && !WindowPlacement::onSomeDisplay(*placed.place)) placed.place.reset();
    // One context, never multisampled: multisampling, where it pays, is an offscreen buffer
    // (opening a second context once the renderer is known costs start-up time).
    const bool opened = open(placed, flags);
    alongside.finish();
    if (!opened) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("OpenGL ES 3.0 window: " + error);
    }
    const bool software = renderer_.find("llvmpipe") != std::string::npos ||
                          renderer_.find("softpipe") != std::string::npos ||
                          renderer_.find("swrast") != std::string::npos;
    sceneDensityCap_ = config.sceneDensityCap;
    density_ = config.density;
    const int samples = config.msaaSamples > 0 && (!software || config.multisampleInSoftware)
                            ? config.msaaSamples
                            : 0;
    // A scene drawn small needs a buffer of its own even without multisampling.
    if (samples > 0 || sceneDensityCap_ > 0) {
        multisample_ = std::make_unique<MultisampleTarget>(samples, sceneDensityCap_ > 0);
        if (!multisample_->usable()) multisample_.reset();
    }
    WindowIcon::setOn(window_);
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    if (config.fullScreen) setFullScreen(true);
}

bool SdlWindow::open(const WindowConfig& config, Uint32 flags) {
    requestContext();
    const SDL_Rect r = config.place.value_or(
        SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height});
    window_ = SDL_CreateWindow(config.title.c_str(), r.x, r.y, r.w, r.h, flags);
    if (window_ == nullptr) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    keepGlDriverLoaded();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = name != nullptr ? name : "";
    return true;
}

void SdlWindow::close() {
    multisample_.reset();  // its GL objects go while the context lives
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

SdlWindow::~SdlWindow() {
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last one out lets SDL release what it keeps besides subsystems (its D-Bus link).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

SDL_Point SdlWindow::size() const {
    SDL_Point p{};
    SDL_GetWindowSize(window_, &p.x, &p.y);
    return p;
}

SDL_Point SdlWindow::drawableSize() const {
    SDL_Point p{};
    SDL_GL_GetDrawableSize(window_, &p.x, &p.y);
    return p;
}

void SdlWindow::setFullScreen(bool on) {
    if (on == fullScreen_) return;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
            fullScreen_ = on;
        }
        return;
    }
    // On X the full-screen flag is a request to the window manager; with none running (a bare
    // X server, Xvfb) SDL reports the screen's size while the window keeps its own, and the
    // picture ends up in a corner. A borderless window covering the display is full screen
    // either way, and managers treat it as such.
    if (on) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) != 0) return;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = on;
}

SDL_Rect SdlWindow::windowedRect() const {
    if (fullScreen_) return windowed_;
    SDL_Rect r{};
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.w, &r.h);
    return r;
}

int SdlWindow::samples() const { return multisample_ ? multisample_->samples() : 0; }

float SdlWindow::density() const {
    if (density_ > 0) return density_;
#ifdef __EMSCRIPTEN__
    return static_cast<float>(emscripten_get_device_pixel_ratio());
#else
    const SDL_Point drawable = drawableSize(), window = size();
    return window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.0f;
#endif
}

PixelSize SdlWindow::sceneSize() const {
    const SDL_Point size = drawableSize();
    return SceneResolution::of({size.x, size.y}, density(), sceneDensityCap_);
}

PixelSize SdlWindow::beginFrame(PixelSize scene) {
    const SDL_Point size = drawableSize();
    const PixelSize full{size.x, size.y};
    sceneStretched_ = false;
    if (!multisample_) return full;
    // At full size a single-sampled buffer adds only a copy: the window's own is drawn on.
    if (scene == full && multisample_->samples() == 0) return full;
    if (!multisample_->bind(scene.width, scene.height)) {
        if (!multisample_->usable()) multisample_.reset();
        return full;
    }
    sceneStretched_ = !(scene == full);
#ifdef __EMSCRIPTEN__
    // For the page's checks: what the 3D view is shaded at, beside the canvas's own size.
    if (!(scene == lastScene_)) {
        EM_ASM(
            {
                if (Module.onSceneBuffer) Module.onSceneBuffer($0, $1);
            },
            scene.width, scene.height);
    }
#endif
    lastScene_ = scene;
    return scene;
}

void SdlWindow::finishScene() {
    if (!sceneStretched_ || !multisample_) return;
    const SDL_Point size = drawableSize();
    multisample_->resolve(size.x, size.y);
    sceneStretched_ = false;
}

void SdlWindow::finishFrame() {
    if (multisample_) multisample_->resolve();
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace icetag
