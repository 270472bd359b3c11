#pragma once

#include <stdexcept>
#include <string>

namespace icetag {

// The environment names a display (or none) and no window can be put on it: the game should
// run as if it had been started without one.
class NoDisplayError : public std::runtime_error {
  public:
    explicit NoDisplayError(const std::string& display)
        : std::runtime_error(display.empty() ? "no display to open"
                                             : "cannot open display " + display),
          display_(display) {}

    // DISPLAY or WAYLAND_DISPLAY as the environment gave it; empty when neither is set.
    const std::string& display() const { return display_; }

  private:
    std::string display_;
};

}  // namespace icetag
