/*
 * Carries a window's position, size and full-screen state between the stored settings, the
 * configuration for a new window and a window that is already open. load() yields a placement only
 * when it is complete and of plausible size. It does not check the position against the displays;
 * onSomeDisplay() answers that separately.
 */
#include "platform/window/WindowPlacement.h"

#include "platform/window/SdlWindow.h"

namespace icetag {

namespace {
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullScreen = "windowFullScreen";
constexpr int kSmallest = 320, kLargest = 16384;

}  // namespace

bool WindowPlacement::onSomeDisplay(const SDL_Rect& rect) {
    // Only the top 32 rows count, so a window whose lower part alone reaches a display gives
    // false. If SDL reports an error instead of a count, the number is negative and the loop does
    // not run.
    const SDL_Rect strip{rect.x, rect.y, rect.w, 32};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&strip, &bounds))
            return true;
    }
    return false;
}

std::optional<WindowPlacement> WindowPlacement::load(const StoredSettingsService& settings) {
    for (const char* key : {kX, kY, kWidth, kHeight, kFullScreen})
        if (!settings.HasKey(key)) return std::nullopt;
    WindowPlacement p{settings.GetInt(kX), settings.GetInt(kY), settings.GetInt(kWidth),
                      settings.GetInt(kHeight), settings.GetInt(kFullScreen) != 0};
    // Both sides must lie within 320 to 16384, limits included. One bad value rejects the whole
    // placement.
    if (p.width < kSmallest || p.height < kSmallest || p.width > kLargest || p.height > kLargest)
        return std::nullopt;
    return p;
}

void WindowPlacement::save(StoredSettingsService& settings) const {
    // Values and keys are matched by index, so both lists must keep the same order.
    const int values[] = {x, y, width, height, fullScreen ? 1 : 0};
    const char* keys[] = {kX, kY, kWidth, kHeight, kFullScreen};
    // Writes only what is absent or different, so saving an unchanged placement touches nothing.
    for (int i = 0; i < 5; ++i)
        if (!settings.HasKey(keys[i]) || settings.GetInt(keys[i]) != values[i])
            settings.settings().SetIntUntraced(keys[i], values[i]);
}

WindowPlacement WindowPlacement::of(const SdlWindow& window) {
    // The windowed rectangle is stored even in full screen, so there is a size to return to.
    const SDL_Rect r = window.windowedRect();
    return {r.x, r.y, r.w, r.h, window.fullScreen()};
}

void WindowPlacement::configure(WindowConfig& config) const {
    config.place = SDL_Rect{x, y, width, height};
    config.fullScreen = fullScreen;
}

void WindowPlacement::applyTo(SdlWindow& window) const {
    // Full screen is left first so that size and position apply to the ordinary window, and
    // entered again only at the end.
    window.setFullScreen(false);
    SDL_SetWindowSize(window.handle(), width, height);
    SDL_SetWindowPosition(window.handle(), x, y);
    window.setFullScreen(fullScreen);
}

}  // namespace icetag
