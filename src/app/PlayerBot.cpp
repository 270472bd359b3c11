#include "app/PlayerBot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace icetag {

namespace {

// A classic level that runs this long is one the bot cannot win: it leaves through pause.
constexpr double kGiveUpSeconds = 240;
// How long the last result stays up before the run ends, so that a watcher sees it.
constexpr double kLingerSeconds = 2;
// Stuck on a screen with nothing the plan wants to press for this long, the bot looks for
// a way back.
constexpr double kLostSeconds = 6;
// Buttons that lead back towards the home screen, tried in turn when the bot is lost.
constexpr const char* kWaysBack[] = {"OnClickResume", "OnClickBackToHome", "OnClickBack",
                                     "OnLevelComplete", "OnClickOk"};

int number(const std::optional<std::string>& text) {
    int value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

const char* TaskName(PlayerBot::Task task) {
    switch (task) {
        case PlayerBot::Task::ClassicLevel:
            return "Classic level";
        case PlayerBot::Task::KnockOutRun:
            return "Knock-out";
        case PlayerBot::Task::ClassicTutorial:
            return "Classic tutorial";
        case PlayerBot::Task::KnockOutTutorial:
            return "Knock-out tutorial";
        case PlayerBot::Task::ShopVisit:
            return "Shop";
    }
    return "?";
}

float quantize(float value) { return std::round(value * 64) / 64; }

}  // namespace

std::vector<PlayerBot::Task> PlayerBot::PlanFor(AutoplayMode mode) {
    const std::vector<Task> levels(kClassicLevels, Task::ClassicLevel);
    std::vector<Task> plan;
    auto add = [&](std::initializer_list<Task> tasks) { plan.insert(plan.end(), tasks); };
    switch (mode) {
        case AutoplayMode::Classic:
            plan = levels;
            break;
        case AutoplayMode::KnockOut:
            add({Task::KnockOutRun});
            break;
        case AutoplayMode::Tutorials:
            add({Task::ClassicTutorial, Task::KnockOutTutorial});
            break;
        case AutoplayMode::Tour:
            add({Task::ClassicTutorial, Task::KnockOutTutorial});
            plan.insert(plan.end(), levels.begin(), levels.end());
            add({Task::ShopVisit, Task::KnockOutRun});
            break;
    }
    return plan;
}

PlayerBot::PlayerBot(Engine& engine, AutoplayMode mode, double skill, uint64_t seed,
                     BotNarrator& narrator)
    : engine_(engine),
      sight_(engine),
      narrator_(narrator),
      skill_(std::clamp(skill, 0.0, 1.0)),
      rng_(seed ^ 0x9e3779b97f4a7c15ull),
      plan_(PlanFor(mode)) {}

double PlayerBot::now() const { return engine_.time().unscaledTime(); }

std::optional<PlayerBot::Task> PlayerBot::task() const {
    if (done_ >= plan_.size()) return std::nullopt;
    return plan_[done_];
}

void PlayerBot::taskDone() {
    ++done_;
    waitingSince_ = -1;
}

int PlayerBot::storedCoins() const { return StoredProgress(engine_).read(StoredKeys::TotalCoins); }

int PlayerBot::storedLevel() const { return StoredProgress(engine_).read(StoredKeys::Levels); }

void PlayerBot::feed(Input& input) {
    act(input);
    input.setStickOverride(stick_);
}

void PlayerBot::act(Input& input) {
    stick_ = {};
    if (finished_) return;
    if (endAt_ >= 0) {
        finished_ = now() >= endAt_;
        return;
    }
    const std::optional<Task> current = task();
    if (!current) {
        endAt_ = now() + kLingerSeconds;
        return;
    }
    switch (*current) {
        case Task::ClassicLevel:
            playClassic(input);
            return;
        case Task::ClassicTutorial:
        case Task::KnockOutTutorial:
        case Task::ShopVisit:
        case Task::KnockOutRun:
            narrator_.unavailable(TaskName(*current));
            taskDone();
            return;
    }
}

bool PlayerBot::pressSoon(Button* button) {
    if (!button) return false;
    if (aiming_.get() != button) {
        aiming_ = button;
        // A person needs a moment to see a button and move a finger to it.
        pressAt_ = now() + 0.3 + (1 - skill_) * 0.7 + range(0, 0.3);
        return false;
    }
    if (now() < pressAt_) return false;
    aiming_ = Ref<Button>();
    click(*button);
    return true;
}

void PlayerBot::click(Button& button) {
    waitingSince_ = -1;
    if (clickObserver_) clickObserver_(button);
    button.Click();
}

void PlayerBot::playClassic(Input& /*input*/) {
    if (givingUp_) {
        giveUp();
        return;
    }
    if (results()) return;
    if (Button* resume = sight_.button("OnClickResume")) {
        pressSoon(resume);
        return;
    }
    if (Button* seek = sight_.button("OnClickSeek")) {
        pressSoon(seek);
        return;
    }
    if (!classic_.open) {
        const std::vector<Button*> arenas = sight_.buttons("StageSelect");
        if (!arenas.empty()) {
            // Level n is played in the n-th arena of the list, round and round.
            const int level = storedLevel();
            Button* card = arenas[static_cast<size_t>(std::max(0, level - 1)) % arenas.size()];
            const int coins = storedCoins();
            if (pressSoon(card)) {
                classic_ = {};
                classic_.open = true;
                classic_.level = level;
                classic_.arena = BotSight::caption(*card);
                classic_.coinsBefore = coins;
                ++classicStarted_;
            }
            return;
        }
    }
    if (!classic_.open) {
        if (waitingSince_ < 0) waitingSince_ = now();
        if (now() - waitingSince_ > kLostSeconds)
            for (const char* way : kWaysBack)
                if (pressSoon(sight_.button(way))) break;
        return;
    }

    if (const auto count = sight_.label("count_down_text"); count && *count == "GO") {
        if (classic_.goAt < 0) classic_.goAt = now();
    }
    if (sight_.label("total_ai_freezed") && sight_.label("freeze_num")) {
        if (classic_.goAt < 0) classic_.goAt = now();
        classic_.frozen = number(sight_.label("total_ai_freezed"));
        classic_.hiders = number(sight_.label("freeze_num"));
        if (classic_.hiders > 0 && classic_.frozen >= classic_.hiders) {
            if (classic_.allFrozenAt < 0) classic_.allFrozenAt = now();
        } else {
            classic_.allFrozenAt = -1;
        }
        stick_ = chase();
    }
    if (classic_.goAt >= 0 && now() - classic_.goAt > kGiveUpSeconds) givingUp_ = true;
}

bool PlayerBot::results() {
    const std::optional<std::string> over = sight_.label("gameOverText");
    if (!over) return false;
    if (classic_.open)
        finishClassicLevel(*over == "VICTORY" ? BotNarrator::Outcome::Victory
                                              : BotNarrator::Outcome::Defeat);
    const std::optional<Task> next = task();
    if (!next) return true;
    // Playing on comes first when the plan goes on with a level; the home button comes last,
    // and is the only way on while the game wants to show the shop first.
    Button* again = sight_.button("OnClickRestartOrDefeat");
    Button* home = sight_.button("OnLevelComplete");
    pressSoon(*next == Task::ClassicLevel && again ? again : home);
    return true;
}

void PlayerBot::finishClassicLevel(BotNarrator::Outcome outcome) {
    const double end = classic_.allFrozenAt >= 0 && outcome == BotNarrator::Outcome::Victory
                           ? classic_.allFrozenAt
                           : now();
    const double seconds = classic_.goAt >= 0 ? end - classic_.goAt : 0;
    // The counter is refreshed now and then; a victory means every hider is frozen.
    if (outcome == BotNarrator::Outcome::Victory) classic_.frozen = classic_.hiders;
    narrator_.classicLevel(classic_.level, classic_.arena, classic_.frozen, classic_.hiders,
                           seconds, outcome, storedCoins() - classic_.coinsBefore);
    classic_ = {};
    target_.reset();
    taskDone();
}

void PlayerBot::giveUp() {
    // Pause, then home from the pause panel.
    Button* home = sight_.button("OnClickPause") ? nullptr : sight_.button("OnClickHome");
    if (home) {
        if (pressSoon(home)) {
            givingUp_ = false;
            if (classic_.open) finishClassicLevel(BotNarrator::Outcome::GaveUp);
        }
        return;
    }
    pressSoon(sight_.button("OnClickPause"));
}

Vec2 PlayerBot::chase() {
    const std::optional<BotSight::Character> me = sight_.player();
    if (!me || me->frozen) return {};
    const double t = now();
    if (t < idleUntil_) return {};
    if (t < wiggleUntil_) return wiggle_;

    // Running into a wall or a corner: a person notices after a second and tries aside.
    if (t - lastCheckAt_ >= 1) {
        const Vec3 moved = me->position - lastCheckPosition_;
        const bool stuck = target_ && Vec2{moved.x, moved.z}.length() < 0.5f;
        lastCheckAt_ = t;
        lastCheckPosition_ = me->position;
        if (stuck) {
            const double angle = range(0, 2 * M_PI);
            wiggle_ = {quantize(static_cast<float>(std::cos(angle))),
                       quantize(static_cast<float>(std::sin(angle)))};
            wiggleUntil_ = t + 0.5;
            return wiggle_;
        }
    }
    if (t < nextDecision_ && target_) return steer_;
    nextDecision_ = t + 0.03 + (1 - skill_) * 0.3;
    steer_ = decideSteering(*me, t);
    return steer_;
}

Vec2 PlayerBot::decideSteering(const BotSight::Character& me, double t) {
    // A moment of looking elsewhere, more often for a weaker player.
    if (unit() < (1 - skill_) * 0.03) {
        idleUntil_ = t + range(0.3, 1.2);
        return {};
    }

    const BotSight::Character* nearest = nullptr;
    const BotSight::Character* same = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    float sameDistance = 2.5f;
    const std::vector<BotSight::Character> hiders = sight_.hiders();
    for (const BotSight::Character& hider : hiders) {
        if (hider.frozen) continue;
        const float d = distance(me.position, hider.position);
        if (d < nearestDistance) nearestDistance = d, nearest = &hider;
        if (target_) {
            const float moved = distance(*target_, hider.position);
            if (moved < sameDistance) sameDistance = moved, same = &hider;
        }
    }
    if (!nearest) {
        target_.reset();
        return {};
    }
    // A weaker player keeps after the hider it chose; a stronger one takes the nearest.
    const BotSight::Character* chosen = nearest;
    if (same && same != nearest) {
        const float keep = distance(me.position, same->position);
        if (nearestDistance > keep * static_cast<float>(1 - 0.6 * (1 - skill_))) chosen = same;
    }
    target_ = chosen->position;
    aimError_ = (unit() * 2 - 1) * (1 - skill_) * 0.6;

    const Vec3 turn = sight_.nextTurnTowards(me.position, chosen->position);
    Vec2 direction{turn.x - me.position.x, turn.z - me.position.z};
    const float length = direction.length();
    if (length < 1e-4f) return {1, 0};
    direction = direction * (1 / length);
    const float c = static_cast<float>(std::cos(aimError_)),
                s = static_cast<float>(std::sin(aimError_));
    const Vec2 aimed{direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    const Vec2 stick{quantize(aimed.x), quantize(aimed.y)};
    return stick == Vec2{} ? Vec2{1, 0} : stick;
}

}  // namespace icetag
