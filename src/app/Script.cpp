#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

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

bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool parseLong(const std::string& s, long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

std::string ScriptExcerpt(std::string_view text) {
    constexpr size_t kMost = 40;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMost; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > kMost) out += "...";
    return out;
}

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
        auto fail = [&](const std::string& msg) {
            throw ScriptError(fileName + ":" + std::to_string(lineNo) + ": " + msg);
        };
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
            arity(0, 0);
            c.kind = ScriptCommand::Kind::Tap;
        } else if (cmd == "key") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Key;
            c.name = w[1];
            if (!Input::isAnsweredKey(c.name))
                fail("no part of the game answers the key '" + ScriptExcerpt(c.name) +
                     "' (keys: Back, FocusLost, Escape, Space, Return, F11, F12, W, A, S, D, Up, "
                     "Down, Left, Right, PadSouth, PadEast, PadStart, PadUp, PadDown, PadLeft, "
                     "PadRight)");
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
    std::ifstream f(path, std::ios::binary);
    if (!f) throw ScriptError(path + ": cannot read the script");
    // Read in pieces, so that an endless or binary file (a device, a wrong path) stops at the
    // first line that is too long or when the whole is too large, not when memory runs out.
    std::string text;
    size_t lineStart = 0;
    int lineNo = 1;
    char chunk[8192];
    while (f.read(chunk, sizeof chunk) || f.gcount() > 0) {
        const auto got = static_cast<size_t>(f.gcount());
        if (text.size() + got > kMaxScriptBytes)
            throw ScriptError(path + ": the script is larger than 16 MiB");
        text.append(chunk, got);
        for (size_t i = text.size() - got; i < text.size(); ++i) {
            if (text[i] != '\n') continue;
            if (i - lineStart > kMaxLineBytes) break;
            lineStart = i + 1;
            ++lineNo;
        }
        if (text.size() - lineStart > kMaxLineBytes) {
            const size_t end = text.find('\n', lineStart);
            throw ScriptError(
                path + ":" + std::to_string(lineNo) +
                ": line longer than 4096 characters, starting '" +
                ScriptExcerpt(std::string_view(text).substr(lineStart, end - lineStart)) + "'");
        }
    }
    return ParseScript(text, path);
}

}  // namespace icetag
