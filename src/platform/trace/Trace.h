#pragma once

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace icetag {

// The run's event trace: JSON Lines, one object per event with "frame", "t" and "ev".
// Every service that changes something a test wants to see (stored writes, analytics, scene
// loads, sounds, music, label texts, time scale, ads) reports here. It may write to a file,
// keep the events in memory for tests, both, or neither.
class Trace {
  public:
    // Opens (truncates) the trace file; returns false when it cannot be written.
    bool openFile(const std::string& path);
    void keepInMemory(bool keep) { keep_ = keep; }

    // The engine sets the clock at the start of every frame.
    void setClock(int64_t frame, double unscaledSeconds) {
        frame_ = frame;
        t_ = unscaledSeconds;
    }

    void emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());

    void scene(int index) { emit("scene", {{"index", index}}); }
    void analytics(std::string_view name) { emit("analytics", {{"name", name}}); }
    void store(std::string_view key, int value) { emit("store", {{"key", key}, {"value", value}}); }
    void sfx(int clip) { emit("sfx", {{"clip", clip}}); }
    void music(std::string_view source, bool play) {
        emit("music", {{"source", source}, {"action", play ? "play" : "stop"}});
    }
    void text(std::string_view object, std::string_view text) {
        emit("text", {{"object", object}, {"text", text}});
    }
    void timescale(float value) { emit("timescale", {{"value", value}}); }
    void ad(std::string_view action) { emit("ad", {{"action", action}}); }
    void end(std::string_view reason) { emit("end", {{"reason", reason}}); }

    const std::vector<nlohmann::json>& events() const { return events_; }
    std::vector<nlohmann::json> eventsOfKind(std::string_view ev) const;
    void clearMemory() { events_.clear(); }
    void flush();
    // Ends the file: the run is over, and what tearing down the scene reports is not part of it.
    // False when any of the trace could not be written (a full disk cut it short).
    bool closeFile();

  private:
    std::ofstream file_;
    bool keep_ = false;
    int64_t frame_ = 0;
    double t_ = 0;
    std::vector<nlohmann::json> events_;
    bool writeFailed_ = false;
};

}  // namespace icetag
