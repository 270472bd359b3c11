/*
 * Appends numbered events to a JSON Lines file and takes up the numbering from what the file
 * already holds. The constructor reads the tail once, for the last sequence number and for whether
 * the final line is unfinished. After that append() opens the file when first needed, writes one
 * line and flushes it. The sequence number moves on only after a write that succeeded, so a failed
 * event's number is used again.
 */
#include "platform/sdk/AnalyticsEventFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace icetag {
namespace {

// Enough to hold the last few lines; events are short.
constexpr std::streamoff kTailBytes = 64 * 1024;

}  // namespace

AnalyticsEventFile::AnalyticsEventFile(std::filesystem::path path, std::ostream& diagnostics)
    : path_(std::move(path)), diagnostics_(&diagnostics) {
    readTail();
}

void AnalyticsEventFile::readTail() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return;
    const std::streamoff start = std::max<std::streamoff>(0, size - kTailBytes);
    in.seekg(start);
    std::string tail(static_cast<size_t>(size - start), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    needsNewline_ = !tail.empty() && tail.back() != '\n';

    // The newest line that parses; a line cut short by a crash is skipped.
    size_t end = tail.size();
    // Walks the lines backwards. If the file ends in a complete line with seq 7 and then a
    // fragment of seq 8 without its newline, the fragment fails to parse, lastSequence_ becomes 7,
    // and the next append() writes a newline and then number 8.
    while (end > 0) {
        size_t begin = tail.rfind('\n', end - 1);
        begin = begin == std::string::npos ? 0 : begin + 1;
        // With exceptions off, bad or empty text gives a discarded value, which is_object()
        // rejects.
        nlohmann::json line =
            nlohmann::json::parse(tail.substr(begin, end - begin), nullptr, false);
        if (line.is_object() && line.contains("seq") && line["seq"].is_number_integer()) {
            lastSequence_ = line["seq"].get<int64_t>();
            return;
        }
        if (begin == 0) break;
        end = begin - 1;
    }
}

bool AnalyticsEventFile::ensureOpen() {
    if (out_.is_open()) return true;
    out_.open(path_, std::ios::binary | std::ios::app);
    return out_.is_open();
}

bool AnalyticsEventFile::append(std::string_view name) {
    if (!ensureOpen()) {
        if (!failureReported_)
            *diagnostics_ << "icetag: cannot write analytics to " << path_.string() << '\n';
        failureReported_ = true;
        return false;
    }
    nlohmann::ordered_json line;
    line["seq"] = lastSequence_ + 1;
    line["name"] = name;
    if (needsNewline_) out_ << '\n';
    // Invalid UTF-8 in a name is replaced; the default error handler would throw.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) {
        if (!failureReported_)
            *diagnostics_ << "icetag: cannot write analytics to " << path_.string() << '\n';
        failureReported_ = true;
        // Closing makes the next append() open the file afresh, since ensureOpen() accepts a
        // stream that is already open.
        out_.close();
        return false;
    }
    needsNewline_ = false;
    ++lastSequence_;
    return true;
}

}  // namespace icetag
