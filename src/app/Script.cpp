#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace icetag {

namespace {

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
                fail("'" + w[0] + "' takes " +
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
            if (!parseDouble(w[1], c.seconds) || c.seconds < 0)
                fail("wait needs a non-negative number of seconds, got '" + w[1] + "'");
        } else if (cmd == "frames") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Frames;
            if (!parseLong(w[1], c.frames) || c.frames < 0)
                fail("frames needs a non-negative whole number, got '" + w[1] + "'");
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
        } else if (cmd == "screenshot") {
            arity(1, 1);
            c.kind = ScriptCommand::Kind::Screenshot;
            c.name = w[1];
        } else {
            fail("unknown command '" + cmd + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptCommand> LoadScript(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw ScriptError(path + ": cannot read the script");
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseScript(ss.str(), path);
}

}  // namespace icetag
