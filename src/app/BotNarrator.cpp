#include "app/BotNarrator.h"

#include <cctype>
#include <cmath>

namespace icetag {

namespace {

std::string ordinal(int n) {
    // 11 to 13 take "th" in every hundred, so 112 gives "112th" while 22 gives "22nd".
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

// "FROST\nPLAZA" as a sentence says it: "Frost Plaza".
std::string readable(const std::string& caption) {
    std::string out;
    bool wordStart = true;
    for (char c : caption) {
        if (c == '\n' || c == ' ') {
            // A run of spaces and line breaks becomes one space, and leading ones are dropped.
            if (!out.empty() && out.back() != ' ') out += ' ';
            wordStart = true;
            continue;
        }
        // toupper and tolower are undefined for negative values, which a plain char may hold for
        // non-ASCII bytes.
        const auto u = static_cast<unsigned char>(c);
        out += static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return out;
}

std::string wholeSeconds(double seconds) { return std::to_string(std::lround(seconds)) + " s"; }

std::string duration(double seconds) {
    // Rounding before the split keeps the seconds below 60: 119.7 becomes 120 and reads "2 min 0
    // s".
    const long total = std::lround(seconds);
    if (total < 60) return std::to_string(total) + " s";
    return std::to_string(total / 60) + " min " + std::to_string(total % 60) + " s";
}

}  // namespace

void BotNarrator::say(const std::string& line) {
    // std::endl flushes, so each line shows while the run is still going.
    if (out_) *out_ << line << std::endl;
}

void BotNarrator::classicLevel(int level, const std::string& arena, int frozen, int hiders,
                               double seconds, Outcome outcome, int coins) {
    // Counted for every outcome, so a level given up still weighs in the summary's total.
    ++classicPlayed_;
    std::string line = "Level " + std::to_string(level) + ", " + readable(arena) + ": " +
                       std::to_string(frozen) + " / " + std::to_string(hiders) + " frozen ";
    switch (outcome) {
        case Outcome::Victory:
            ++classicWon_;
            line += "in " + wholeSeconds(seconds) + ", victory";
            break;
        case Outcome::Defeat:
            line += "in " + wholeSeconds(seconds) + ", defeat";
            break;
        case Outcome::GaveUp:
            line += "after " + wholeSeconds(seconds) + ", gave up";
            break;
    }
    // A negative amount brings its own minus sign; only a gain needs the plus added.
    if (coins != 0)
        line += ", " + std::string(coins > 0 ? "+" : "") + std::to_string(coins) + " coins";
    say(line);
}

void BotNarrator::knockOutStage(const StageResult& r) {
    using End = StageResult::End;
    ++stagesPlayed_;
    lastStage_ = r;
    const bool through = r.end == End::Qualified || r.end == End::OnRank;
    stagesQualified_ += through;
    const std::string after = "after " + wholeSeconds(r.seconds);
    const std::string clock = r.clockRanOut ? "when the clock ran out " : "";
    std::string line = "Knock-out stage " + std::to_string(r.stage) + ": ";
    switch (r.end) {
        case End::Qualified:
            line += "qualified " + ordinal(r.place) + " of " + std::to_string(r.qualifiers) +
                    ", stage over " + clock + after;
            break;
        case End::OnRank:
            line += "qualified on rank " + clock + after;
            break;
        case End::KnockedOut:
            line +=
                "knocked out " + clock + after + ", " + std::to_string(r.qualifiers) + " qualified";
            break;
        case End::Left:
            line += std::string(r.hadQualified ? "had qualified, but " : "") +
                    "the stage did not end " + after + "; left it";
            break;
    }
    say(line);
}

void BotNarrator::knockOutRun(bool won, int coins) {
    runsWon_ += won;
    std::string line = "Knock-out: won the run";
    if (!won) {
        const bool left = lastStage_.end == StageResult::End::Left;
        const std::string where =
            lastStage_.stage > 0 ? " in stage " + std::to_string(lastStage_.stage) : "";
        runEnd_ = (left ? "left" : "out") + where;
        line = std::string("Knock-out: ") + (left ? "left the run" : "out of the run") + where;
    }
    lastStage_ = {};
    if (coins != 0) line += ", +" + std::to_string(coins) + " coins";
    say(line);
}

void BotNarrator::tutorial(const std::string& name, bool completed, double seconds) {
    ++tutorialsPlayed_;
    tutorialsCompleted_ += completed;
    say(name + ": " + (completed ? "completed in " : "not finished after ") +
        wholeSeconds(seconds));
}

void BotNarrator::bought(const std::string& item, int price) {
    ++bought_;
    say("Shop: bought " + readable(item) + " for " + std::to_string(price));
}

void BotNarrator::unavailable(const std::string& what) {
    say(what + ": not playable yet, skipped");
}

void BotNarrator::summary(const std::string& mode, double skill, double seconds, int coins) {
    std::string line = "Autoplay " + mode + " at skill " + std::to_string(skill).substr(0, 4) +
                       " done in " + duration(seconds) + ":";
    bool first = true;
    auto part = [&](const std::string& text) {
        line += (first ? " " : ", ") + text;
        first = false;
    };
    if (classicPlayed_ > 0)
        part(std::to_string(classicWon_) + " / " + std::to_string(classicPlayed_) +
             " classic levels won");
    if (stagesPlayed_ > 0)
        part(std::to_string(stagesQualified_) + " / " + std::to_string(stagesPlayed_) +
             " knock-out stages qualified" +
             (runsWon_ > 0      ? " (run won)"
              : runEnd_.empty() ? ""
                                : " (" + runEnd_ + ")"));
    if (tutorialsPlayed_ > 0)
        part(std::to_string(tutorialsCompleted_) + " / " + std::to_string(tutorialsPlayed_) +
             " tutorials completed");
    if (bought_ > 0)
        part(std::to_string(bought_) + (bought_ == 1 ? " item" : " items") + " bought");
    if (first) part("nothing played");
    line += "; " + std::to_string(coins) + " coins";
    say(line);
}

}  // namespace icetag
