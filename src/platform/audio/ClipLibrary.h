#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace icetag {

// Hands out the synthesised clips by name, building each once on first request and
// sharing it afterwards.
class ClipLibrary {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    // `silent`: every clip keeps its length but is not rendered (for a device nobody hears).
    explicit ClipLibrary(int sampleRate = kDefaultSampleRate, bool silent = false);

    // Throws std::invalid_argument naming the clip when there is no such clip.
    std::shared_ptr<const AudioClip> get(std::string_view name);
    // Null when there is no such clip.
    std::shared_ptr<const AudioClip> find(std::string_view name);
    static bool knows(std::string_view name);
    static std::vector<std::string> names();

    int sampleRate() const { return sampleRate_; }
    std::size_t builtCount() const { return built_.size(); }

  private:
    int sampleRate_;
    bool silent_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> built_;
};

}  // namespace icetag
