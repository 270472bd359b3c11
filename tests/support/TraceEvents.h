#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace icetag::testing {

using TraceEvents = std::vector<nlohmann::json>;

// The events of a JSON Lines trace file, in order.
inline TraceEvents ReadTraceFile(const std::string& path) {
    TraceEvents events;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

// The event names of the analytics file in a data directory, in order (none when it is absent).
inline std::vector<std::string> ReadAnalyticsFile(const std::string& dataDir) {
    std::vector<std::string> names;
    for (const nlohmann::json& line : ReadTraceFile(dataDir + "/analytics.jsonl"))
        names.push_back(line["name"].get<std::string>());
    return names;
}

// One field of every event of a kind, in order.
template <class T>
std::vector<T> Traced(const TraceEvents& events, std::string_view kind, const char* field) {
    std::vector<T> out;
    for (const nlohmann::json& e : events)
        if (e["ev"] == kind) out.push_back(e[field].get<T>());
    return out;
}

// The texts one label showed, with the trace time of each.
inline std::vector<std::pair<std::string, double>> TextsOf(const TraceEvents& events,
                                                           std::string_view object) {
    std::vector<std::pair<std::string, double>> out;
    for (const nlohmann::json& e : events)
        if (e["ev"] == "text" && e["object"] == object)
            out.emplace_back(e["text"].get<std::string>(), e["t"].get<double>());
    return out;
}

}  // namespace icetag::testing
