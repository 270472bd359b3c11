#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

namespace icetag {

// The local analytics log: JSON Lines appended to one file, {"seq":N,"name":"..."} per event.
// Sequence numbers carry on from the last line already in the file, so they increase across
// runs; there are no wall-clock times, so runs stay comparable.
class AnalyticsEventFile {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsEventFile(std::filesystem::path path, std::ostream& diagnostics);

    // Appends one line and flushes it; false (reported once) when the file cannot be written.
    bool append(std::string_view name);
    int64_t lastSequence() const { return lastSequence_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    void readTail();
    bool ensureOpen();

    std::filesystem::path path_;
    std::ostream* diagnostics_;
    std::ofstream out_;
    int64_t lastSequence_ = 0;
    bool needsNewline_ = false;  // the file ends in a line cut short
    bool failureReported_ = false;
};

}  // namespace icetag
