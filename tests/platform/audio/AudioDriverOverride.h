#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace icetag {

// Points SDL at one audio driver ("dummy" plays into nothing in real time) for the
// lifetime of a test, then restores what was there.
class AudioDriverOverride {
  public:
    explicit AudioDriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriverOverride(const AudioDriverOverride&) = delete;
    AudioDriverOverride& operator=(const AudioDriverOverride&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace icetag
