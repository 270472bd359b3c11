#pragma once

#include <compare>
#include <functional>
#include <string>

namespace icetag {

// A plain ad request: no targeting, no extras.
struct AdRequest {};

struct AdSize {
    int width = 0;
    int height = 0;
    // The standard banner, in density-independent pixels.
    static constexpr AdSize Banner() { return {320, 50}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// Handles name ads owned by the SDK; a handle of a destroyed ad is ignored by every call.
struct BannerHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    auto operator<=>(const BannerHandle&) const = default;
};
struct InterstitialHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    auto operator<=>(const InterstitialHandle&) const = default;
};

// What comes with an ad event; its text form is what the game writes to its log.
struct AdEventArgs {
    std::string message;
    const std::string& toString() const { return message; }
};

using AdEventHandler = std::function<void(const AdEventArgs&)>;

// The events of one ad. Any may be left empty. They arrive on the frame thread, at the start
// of a frame, never from inside an SDK call.
struct AdEvents {
    AdEventHandler onLoaded;
    AdEventHandler onFailedToLoad;
    AdEventHandler onOpening;
    AdEventHandler onClosed;
    // The player tapped the ad (before its opening, or before an interstitial's close).
    AdEventHandler onClicked;
};

struct AdsInitializationStatus {
    bool ready = true;
};

}  // namespace icetag
