#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace icetag {

// Plain-text diagnostic lines. The match director switches the log off for the whole run.
class DebugLog {
  public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Lines are echoed to stderr only when asked (the command line's debug switch).
    void setEcho(bool on) { echo_ = on; }

    void Log(std::string_view text) { write(Level::Info, text); }
    void LogError(std::string_view text) { write(Level::Error, text); }
    const std::vector<Line>& lines() const { return lines_; }

  private:
    void write(Level level, std::string_view text);

    bool enabled_ = true;
    bool echo_ = false;
    std::vector<Line> lines_;
};

}  // namespace icetag
