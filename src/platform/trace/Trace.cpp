#include "platform/trace/Trace.h"

#include <cmath>

namespace icetag {

bool Trace::openFile(const std::string& path) {
    writeFailed_ = false;
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void Trace::emit(std::string_view ev, nlohmann::json fields) {
    if (!file_.is_open() && !keep_) return;
    // Four decimals keep the trace readable and identical across runs.
    double t = std::round(t_ * 10000.0) / 10000.0;
    nlohmann::ordered_json line;
    line["frame"] = frame_;
    line["t"] = t;
    line["ev"] = ev;
    for (auto& [k, v] : fields.items()) {
        if (v.is_number_float()) {
            line[k] = std::round(v.get<double>() * 10000.0) / 10000.0;
        } else {
            line[k] = v;
        }
    }
    if (file_.is_open()) {
        file_ << line.dump() << '\n';
        if (!file_) writeFailed_ = true;
    }
    if (keep_) events_.push_back(nlohmann::json::parse(line.dump()));
}

std::vector<nlohmann::json> Trace::eventsOfKind(std::string_view ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events_)
        if (e["ev"] == ev) out.push_back(e);
    return out;
}

bool Trace::closeFile() {
    if (file_.is_open()) {
        file_.close();
        if (file_.fail()) writeFailed_ = true;
    }
    return !writeFailed_;
}

void Trace::flush() {
    if (!file_.is_open()) return;
    file_.flush();
    if (!file_) writeFailed_ = true;
}

}  // namespace icetag
