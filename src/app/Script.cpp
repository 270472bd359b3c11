#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/PrintableExcerpt.h"
#include "platform/core/RegularFile.h"
#include "platform/input/Input.h"

namespace icetag {

namespace {

// A script holds at most this much: a recording of a long session fits many times over.
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr size_t kMaxLineBytes = 4096;
// No command waits longer than a day of game time, nor more frames than a day holds at the
// highest frame rate.
constexpr double kMaxWaitSeconds = 86400;
constexpr long kMaxFrames = 86400L * 1000;
constexpr double kMaxStallSeconds = 10;
// A message about a script fits a terminal line or two, whatever the script or its name.
constexpr size_t kMaxMessage = 300;

ScriptError scriptError(const std::string& fileName, int line, const std::string& message) {
    std::string text = ScriptExcerpt(fileName, 120);
    if (line > 0) text += ":" + std::to_string(line);
    text += ": " + message;
    if (text.size() > kMaxMessage) text = text.substr(0, kMaxMessage - 3) + "...";
    return ScriptError(text);
}

// Accepts a word only if the whole of it is a finite number: "1.5x" stops short of the end, and
// "inf" and "nan", which from_chars understands, fail the last test.
bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Fails on a leading '+', on trailing characters and on a value beyond the range of long.
bool parseLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string ScriptExcerpt(std::string_view text, size_t most) {
    return PrintableExcerpt(text, most);
}

// Tries int, float and bool in that order and keeps the word itself when none fits. 3000000000 is
// whole but beyond 32 bits, so it becomes a float; "nan" stays a string.
OpArg ParseArgument(const std::string& word) {
    long l;
    if (parseLong(word, l) && l >= INT32_MIN && l <= INT32_MAX) return int(l);
    double d;
    if (parseDouble(word, d)) return float(d);
    if (word == "true") return true;
    if (word == "false") return false;
    return word;
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // An editor's byte-order mark says the file is UTF-8, which it is.
        if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& msg) { throw scriptError(fileName, lineNo, msg); };
        auto arity = [&](size_t lo, size_t hi) {
            if (w.size() - 1 < lo || w.size() - 1 > hi)
                fail("'" + ScriptExcerpt(w[0]) + "' takes " +
                     (lo == hi ? std::to_string(lo)
                               : std::to_string(lo) + " or " + std::to_string(hi)) +
                     " argument(s)");
        };
        ScriptCommand c{};
        c.line = lineNo;
        const std::string& cmd = w[0];
        if (cmd == "wait") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Wait;
            if (!parseDouble(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxWaitSeconds)
                fail("wait needs a number of seconds from 0 to 86400, got '" + ScriptExcerpt(w[1]) +
                     "'");
        } else if (cmd == "frames") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Frames;
            if (!parseLong(w[1], c.frames) || c.frames < 0 || c.frames > kMaxFrames)
                fail("frames needs a whole number from 0 to 86400000, got '" + ScriptExcerpt(w[1]) +
                     "'");
        } else if (cmd == "press") {
            arity(1, 2);
            c.kind = ScriptCommand::Kind::Press;
            c.name = w[1];
            if (w.size() == 3) {
                c.argument = ParseArgument(w[2]);
                c.hasArgument = true;
            }
        } else if (cmd == "axes") {
            arity(2, 2);
            c.kind = ScriptCommand::Kind::Axes;
            double h, v;
            if (!parseDouble(w[1], h) || !parseDouble(w[2], v) || std::fabs(h) > 1 ||
                std::fabs(v) > 1)
                fail("axes needs two numbers in [-1, 1]");
            c.h = float(h);
            c.v = float(v);
        } else if (cmd == "tap") {
            if (w.size() != 1) arity(2, 2);
            c.kind = ScriptCommand::Kind::Tap;
            double x, y;
            if (w.size() == 3 && (!parseDouble(w[1], x) || !parseDouble(w[2], y) || x < 0 ||
                                  x > 1 || y < 0 || y > 1))
                fail("tap needs no place, or two numbers in [0, 1] (from the top left)");
            if (w.size() == 3) {
                c.x = float(x);
                c.y = float(y);
            }
        } else if (cmd == "key") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Key;
            c.name = w[1];
            if (!Input::isAnsweredKey(c.name))
                fail("no part of the game answers the key '" + ScriptExcerpt(c.name) +
                     "' (keys: Back FocusLost Escape Space Return F11 F12 W A S D Up Down Left "
                     "Right PadSouth PadEast PadStart PadUp PadDown PadLeft PadRight)");
        } else if (cmd == "stall") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Stall;
            if (!parseDouble(w[1], c.seconds) || c.seconds < 0 || c.seconds > kMaxStallSeconds)
                fail("stall needs a number of seconds from 0 to 10, got '" + ScriptExcerpt(w[1]) +
                     "'");
        } else if (cmd == "screenshot") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[1];
        } else {
            fail("unknown command '" + ScriptExcerpt(cmd) + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    std::string text;
    const RegularFile::Status status = RegularFile::read(path, kMaxScriptBytes, text);
    if (status != RegularFile::Status::Read)
        throw scriptError(path, 0,
                          "the script " + RegularFile::describe(status, kMaxScriptBytes) +
                              (status == RegularFile::Status::NotRegular
                                   ? " (a script is a text file, not a pipe or a device)"
                                   : ""));
    size_t lineStart = 0;
    for (int lineNo = 1; lineStart <= text.size(); ++lineNo) {
        size_t end = text.find('\n', lineStart);
        if (end == std::string::npos) end = text.size();
        if (end - lineStart > kMaxLineBytes)
            throw scriptError(
                path, lineNo,
                "line longer than 4096 characters, starting '" +
                    ScriptExcerpt(std::string_view(text).substr(lineStart, end - lineStart)) + "'");
        lineStart = end + 1;
    }
    return ParseScript(text, path);
}

}  // namespace icetag
