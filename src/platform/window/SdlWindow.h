#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/SceneResolution.h"

namespace icetag {

class MultisampleTarget;

struct WindowConfig {
    std::string title = "IceTag";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    // Where to open the window (position and size, window coordinates) instead of centred at
    // width x height; not used when its title strip would lie on no display.
    std::optional<SDL_Rect> place;
    // 0 turns multisampling off; falls back to fewer, or 0, when unavailable.
    int msaaSamples = 4;
    // A software rasteriser (Mesa's llvmpipe under Xvfb) pays for every sample on the CPU,
    // so multisampling is dropped there unless this asks for it.
    bool multisampleInSoftware = false;
    // Most pixels per CSS pixel the 3D view is shaded at (0: the screen's full density); the
    // UI is drawn at full density over it.
#ifdef __EMSCRIPTEN__
    float sceneDensityCap = SceneResolution::kPhoneDensityCap;
#else
    float sceneDensityCap = 0;
#endif
    // The screen's pixels per CSS pixel, when not the one the platform tells (tests).
    float density = 0;
    // Run on a thread of its own while the window and its context are made (the GL driver
    // loads then, for a tenth of a second or more), and finished before the window's set-up
    // ends; run at once if the video subsystem cannot start. It may call into SDL only for
    // what no window set-up touches: releasing the audio subsystem of a sound device that
    // did not open.
    std::function<void()> alongsideOpening;
};

// An SDL2 window holding an OpenGL ES 3.0 context, current on the creating thread.
// Throws NoDisplayError when no display can be reached (a stale DISPLAY included) and
// std::runtime_error when no ES 3.0 context can be had.
class SdlWindow {
  public:
    explicit SdlWindow(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Size in window coordinates (what mouse events use).
    SDL_Point size() const;
    // Size in pixels of the drawable (differs from size() on high-density displays).
    SDL_Point drawableSize() const;
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    bool fullScreen() const { return fullScreen_; }
    // Position and size of the window when not full screen.
    SDL_Rect windowedRect() const;
    bool minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }
    // Around each frame's drawing: the frame goes to the multisampled buffer, when there is
    // one, and finishFrame() resolves it onto the window's framebuffer (before a screenshot
    // reads it or swap() shows it).
    // beginFrame() returns the size the scene is drawn at: `scene` when a buffer of that size
    // could be had, else the drawable's. finishScene() stretches a smaller one onto the
    // window, where the rest of the frame is then drawn.
    PixelSize beginFrame(PixelSize scene);
    void finishScene();
    void finishFrame();
    // Pixels per CSS pixel of the screen, and the size the 3D view is shaded at.
    float density() const;
    PixelSize sceneSize() const;
    void swap();
    Uint32 id() const { return SDL_GetWindowID(window_); }
    SDL_Window* handle() const { return window_; }
    // Samples per pixel of the frames drawn: 0 without multisampling.
    int samples() const;
    // The GL_RENDERER string of the context.
    const std::string& renderer() const { return renderer_; }

  private:
    bool open(const WindowConfig& config, Uint32 flags);
    void close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullScreen_ = false;
    // Where the window was before it went full screen, to come back to.
    SDL_Rect windowed_{};
    std::unique_ptr<MultisampleTarget> multisample_;
    float sceneDensityCap_ = 0;
    float density_ = 0;
    bool sceneStretched_ = false;
    PixelSize lastScene_{};
    std::string renderer_;
};

}  // namespace icetag
