#include "match/MatchHud.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "match/GameController.h"
#include "platform/ui/Text.h"

namespace icetag {
namespace {

constexpr int kRefreshFrames = 30;
constexpr Color kTimerRed{1, 0, 0, 1};
// At this many seconds left and below the classic timer turns red.
constexpr int kTimerRedFrom = 11;
// The stage clock turns red for its last seconds, from this many.
constexpr int kStageClockRedFrom = 10;

void setText(const Ref<Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

// A float in its shortest decimal form: "3" for 3.0, "2.5" for 2.5.
std::string formatShortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool MatchHud::refreshDue() const {
    return director_.engine().time().frameCount() % kRefreshFrames == 0;
}

void MatchHud::showKnockOutCounters() {
    setText(director_.total_ai_freezed, director_.total_ai_freezed_num);
    setText(director_.totalPlayersQualifiedText, director_.totalPlayersQualified);
}

void MatchHud::showClassicCounters() {
    setText(director_.total_ai_freezed, director_.total_ai_freezed_num);
    showTimeLeft();
}

void MatchHud::showTimeLeft() {
    const Ref<Text>& timer = director_.timer_text;
    setText(timer, director_.total_time_left);
    if (timer)
        timer->color = director_.total_time_left > kTimerRedFrom ? Color::white() : kTimerRed;
}

void MatchHud::showFreshStageCounters() {
    const int stageNo = director_.stageNo;
    if (stageNo < 0 || static_cast<size_t>(stageNo) >= director_.stage.size()) return;
    const MatchState::Stage& rules = director_.stage[static_cast<size_t>(stageNo)];
    if (director_.freeze_num) director_.freeze_num->setText(formatShortest(rules.scoreToAchive));
    if (director_.total_ai_freezed) director_.total_ai_freezed->setText("0");
    if (director_.totalPlayersQualifiedText) director_.totalPlayersQualifiedText->setText("0");
    if (director_.totalPlayersWhoCanQualify)
        director_.totalPlayersWhoCanQualify->setText(
            std::to_string(rules.totalPlayersWhoCanQualify));
}

void MatchHud::showStageClock() {
    const Ref<Text>& clock = director_.stageClockText;
    if (!clock) return;
    const int seconds = static_cast<int>(std::ceil(std::max(0.0, director_.stageTimeLeft)));
    const int tens = seconds % 60 / 10, ones = seconds % 10;
    clock->setText(std::to_string(seconds / 60) + ":" + std::to_string(tens) +
                   std::to_string(ones));
    clock->color = seconds > kStageClockRedFrom ? Color::white() : kTimerRed;
}

}  // namespace icetag
