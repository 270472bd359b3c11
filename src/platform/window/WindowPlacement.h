#pragma once

#include <optional>

#include "platform/storage/StoredSettingsService.h"
#include "platform/window/SdlWindow.h"

namespace icetag {

// Where the player left the window: its windowed size and position and whether it was full
// screen, kept in the stored settings so the next run opens it the same way.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullScreen = false;

    // The stored placement, or nothing when none was stored or it does not fit any display
    // now (a monitor unplugged since): the window then keeps its default place.
    static std::optional<WindowPlacement> load(const StoredSettingsService& settings);
    void save(StoredSettingsService& settings) const;

    static WindowPlacement of(const SdlWindow& window);
    void applyTo(SdlWindow& window) const;
};

}  // namespace icetag
