#pragma once

#include <SDL.h>

#include <optional>

#include "platform/storage/StoredSettingsService.h"

namespace icetag {

class SdlWindow;
struct WindowConfig;

// Where the player left the window: its windowed size and position and whether it was full
// screen, kept in the stored settings so the next run opens it the same way.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;

    bool operator==(const WindowPlacement&) const = default;

    // The stored placement, or nothing when none was stored or its size is out of range.
    static std::optional<WindowPlacement> load(const StoredSettingsService& settings);
    // Written past the trace: where the window sits is the desktop's business, not part of
    // the game's record, so window and headless traces stay alike.
    void save(StoredSettingsService& settings) const;

    static WindowPlacement of(const SdlWindow& window);
    void applyTo(SdlWindow& window) const;
    // Opens the window there from the start, with no jump from a default place.
    void configure(WindowConfig& config) const;
    // Some part of the title strip of a window at `rect` lies on a display now; a placement
    // on none (a monitor unplugged since) is not used. Needs SDL's video subsystem.
    static bool onSomeDisplay(const SDL_Rect& rect);
};

}  // namespace icetag
