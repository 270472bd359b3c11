#include "app/PlayerBot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "rules/TutorialScenes.h"

namespace icetag {

namespace {

// A classic level or knock-out stage that runs this long is one the bot cannot win: it
// leaves through pause.
constexpr double kGiveUpSeconds = 240;
// A knock-out stage shows its clock: the bot waits that long, and this much past it for the
// stage to end.
constexpr double kClockOverrunSeconds = 30;
// How long the last result stays up before the run ends, so that a watcher sees it.
constexpr double kLingerSeconds = 2;
// Stuck on a screen with nothing the plan wants to press for this long, the bot looks for
// a way back.
constexpr double kLostSeconds = 6;
// Buttons that lead back towards the home screen, tried in turn when the bot is lost.
constexpr const char* kWaysBack[] = {"OnClickResume", "OnClickBackToHome", "OnClickBack",
                                     "OnLevelComplete", "OnClickOk"};
// The shop has five item categories; the bot looks at this many items of each.
constexpr int kShopCategories = 5;
constexpr int kItemsLookedAt = 6;
// A tutorial that runs this long is skipped.
constexpr double kTutorialGiveUpSeconds = 180;
// The play counter out of sight this long means the stage is over.
constexpr double kStageOverSeconds = 1;

int number(const std::optional<std::string>& text) {
    int value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

double decimal(const std::optional<std::string>& text) {
    double value = 0;
    if (text) std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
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
      seekerAwareness_(skill_),
      rng_(seed ^ 0x9e3779b97f4a7c15ull),
      plan_(PlanFor(mode)) {}

double PlayerBot::now() const { return engine_.time().unscaledTime(); }

std::optional<PlayerBot::Task> PlayerBot::task() const {
    if (done_ >= plan_.size()) return std::nullopt;
    return plan_[done_];
}

void PlayerBot::taskDone() {
    ++done_;
    lostSince_ = -1;
    target_.reset();
}

int PlayerBot::storedCoins() const { return StoredProgress(engine_).read(StoredKeys::TotalCoins); }

int PlayerBot::levelShown() const {
    // "LEVEL 7 / 40": the number after the word.
    if (const auto line = sight_.label("ladderText"); line && line->rfind("LEVEL ", 0) == 0)
        return number(line->substr(6));
    return StoredProgress(engine_).read(StoredKeys::Levels);
}

void PlayerBot::benchOneLevel(int level, std::optional<int> arenaCard) {
    plan_ = {Task::ClassicLevel};
    benchLevel_ = level;
    benchArena_ = arenaCard;
}

void PlayerBot::fail(const std::string& why) {
    narrator_.say("Bench: cannot play " + why);
    failed_ = true;
    finished_ = true;
}

void PlayerBot::feed(Input& input) {
    for (int id : touchesToEnd_) input.endTouch(id);
    touchesToEnd_.clear();
    act(input);
    input.setStickOverride(stick_);
}

void PlayerBot::act(Input& input) {
    stick_ = {};
    if (finished_) return;
    // A person waits for the ad to go, before leaving too: reading the screen under it would
    // mistake the shop or a menu for gone, and a run ended under it leaves game time held.
    if (sight_.adCoverUp()) return;
    if (endAt_ >= 0) {
        finished_ = now() >= endAt_;
        return;
    }
    const std::optional<Task> current = task();
    if (!current) {
        endAt_ = now() + kLingerSeconds;
        return;
    }
    if (sharedScreens(input)) return;
    switch (*current) {
        case Task::ClassicLevel:
            playClassic();
            return;
        case Task::KnockOutRun:
            playKnockOut();
            return;
        case Task::ShopVisit:
            playShop();
            return;
        case Task::ClassicTutorial:
            openTutorial("OnClickClassicTut");
            return;
        case Task::KnockOutTutorial:
            openTutorial("OnClickMulTut");
            return;
    }
}

bool PlayerBot::sharedScreens(Input& input) {
    if (playTutorial()) return true;
    // A seeker's throw in slow motion: a tap hops out of the way, when the player sees the
    // prompt in time.
    if (sight_.label("tap_to_dodge")) {
        if (tapAt_ < 0)
            tapAt_ = unit() < seekerAwareness_.dodgeChance()
                         ? now() + combatReaction()
                         : std::numeric_limits<double>::infinity();
        if (now() >= tapAt_) {
            tapAt_ = -1;
            const int id = nextFinger_++;
            input.addTouch({id, input.screenSize() * 0.5f, TouchPhase::Began});
            touchesToEnd_.push_back(id);
        }
        return true;
    }
    tapAt_ = -1;
    if (givingUp_) {
        giveUp();
        return true;
    }
    if (Button* resume = sight_.button("OnClickResume")) {
        pressSoon(resume);
        return true;
    }
    return results();
}

bool PlayerBot::pressSoon(Button* button, double reaction) {
    if (!button) return false;
    if (aiming_.get() != button) {
        aiming_ = button;
        // A person needs a moment to see a button and move a finger to it.
        pressAt_ = now() + (reaction >= 0 ? reaction : menuReaction());
        return false;
    }
    if (now() < pressAt_) return false;
    aiming_ = Ref<Button>();
    click(*button);
    return true;
}

void PlayerBot::click(Button& button) {
    lostSince_ = -1;
    if (clickObserver_) clickObserver_(button);
    button.Press();
}

void PlayerBot::lost() {
    if (lostSince_ < 0) lostSince_ = now();
    if (now() - lostSince_ <= kLostSeconds) return;
    for (const char* way : kWaysBack)
        if (Button* b = sight_.button(way)) {
            pressSoon(b);
            return;
        }
}

bool PlayerBot::results() {
    const std::optional<std::string> over = sight_.label("gameOverText");
    if (!over) return false;
    // A won knock-out run is a champion's.
    const bool victory = *over == "VICTORY" || *over == "CHAMPION!";
    if (classic_.open)
        finishClassicLevel(victory ? BotNarrator::Outcome::Victory : BotNarrator::Outcome::Defeat);
    if (knockOut_.open) {
        if (knockOut_.stageOpen) {
            closeKnockOutStage(victory ? throughEnd() : BotNarrator::StageResult::End::KnockedOut);
        }
        narrator_.knockOutRun(victory, storedCoins() - knockOut_.coinsBefore);
        knockOut_ = {};
        taskDone();
    }
    const std::optional<Task> next = task();
    if (!next) return true;
    // Playing on comes first when the plan goes on with the same mode; the home button comes
    // last, and is the only way on while the game wants to show the shop first.
    Button* again = sight_.button("OnClickRestartOrDefeat");
    Button* home = sight_.button("OnLevelComplete");
    pressSoon(*next == Task::ClassicLevel && again ? again : home);
    return true;
}

void PlayerBot::playClassic() {
    if (Button* seek = sight_.button("OnClickSeek")) {
        pressSoon(seek);
        return;
    }
    if (!classic_.open) {
        const std::vector<Button*> arenas = sight_.buttons("StageSelect");
        if (arenas.empty()) {
            lost();
            return;
        }
        const int level = levelShown();
        if (benchLevel_ > 0 && level != benchLevel_) {
            fail("level " + std::to_string(benchLevel_) + " (the arena list offers level " +
                 std::to_string(level) + ")");
            return;
        }
        // Level n is played in the n-th arena of the list, round and round.
        size_t pick = static_cast<size_t>(std::max(0, level - 1)) % arenas.size();
        if (benchArena_) {
            if (static_cast<size_t>(*benchArena_) > arenas.size()) {
                fail("arena card " + std::to_string(*benchArena_) + " (the list has " +
                     std::to_string(arenas.size()) + ")");
                return;
            }
            pick = static_cast<size_t>(*benchArena_ - 1);
        }
        Button* card = arenas[pick];
        const std::string arena = BotSight::caption(*card);
        const int coins = storedCoins();
        if (pressSoon(card)) {
            classic_ = {};
            classic_.open = true;
            classic_.level = level;
            classic_.arena = arena;
            classic_.coinsBefore = coins;
        }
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
        stick_ = chase(sight_.hiders());
    }
    if (classic_.goAt >= 0 && now() - classic_.goAt > kGiveUpSeconds) givingUp_ = true;
}

void PlayerBot::finishClassicLevel(BotNarrator::Outcome outcome) {
    const bool victory = outcome == BotNarrator::Outcome::Victory;
    const double end = classic_.allFrozenAt >= 0 && victory ? classic_.allFrozenAt : now();
    const double seconds = classic_.goAt >= 0 ? end - classic_.goAt : 0;
    // The counter is refreshed now and then; a victory means every hider is frozen.
    if (victory) classic_.frozen = classic_.hiders;
    narrator_.classicLevel(classic_.level, classic_.arena, classic_.frozen, classic_.hiders,
                           seconds, outcome, storedCoins() - classic_.coinsBefore);
    classic_ = {};
    taskDone();
}

void PlayerBot::giveUp() {
    // Pause, then home from the pause panel.
    Button* home = sight_.button("OnClickPause") ? nullptr : sight_.button("OnClickHome");
    if (!home) {
        pressSoon(sight_.button("OnClickPause"));
        return;
    }
    if (!pressSoon(home)) return;
    givingUp_ = false;
    if (classic_.open) finishClassicLevel(BotNarrator::Outcome::GaveUp);
    if (knockOut_.open) {
        closeKnockOutStage(BotNarrator::StageResult::End::Left);
        narrator_.knockOutRun(false, 0);
        knockOut_ = {};
        taskDone();
    }
}

void PlayerBot::playKnockOut() {
    KnockOutRun& run = knockOut_;
    if (!run.open) {
        if (Button* mode = sight_.button("OnClickKnockOut")) {
            const int coins = storedCoins();
            if (pressSoon(mode)) {
                run = {};
                run.open = true;
                run.coinsBefore = coins;
            }
            return;
        }
        lost();
        return;
    }
    // The stage track names the stage that comes next.
    if (const auto stageLabel = sight_.label("stageNoText")) {
        const int stage = number(stageLabel);
        if (run.stageOpen && stage != run.stage) {
            // On to the next stage: the bot went through.
            closeKnockOutStage(throughEnd());
        }
        if (!run.stageOpen) run.stage = stage;
    }
    const bool counting = sight_.label("count_down_text").has_value();
    run.countedDown = run.countedDown || counting;
    // The counters show over the stage track too: play begins after the countdown.
    if (!counting && (run.stageOpen || run.countedDown) && sight_.label("total_ai_freezed") &&
        sight_.label("freeze_num")) {
        run.hudGoneAt = -1;
        knockOutPlay(run);
        return;
    }
    if (run.stageOpen && !counting) {
        if (run.hudGoneAt < 0) run.hudGoneAt = now();
        if (now() - run.hudGoneAt > kStageOverSeconds && run.qualified)
            closeKnockOutStage(BotNarrator::StageResult::End::Qualified);
    }
}

void PlayerBot::knockOutPlay(KnockOutRun& run) {
    if (!run.stageOpen) {
        run.stageOpen = true;
        run.qualified = false;
        run.counterFresh = false;
        run.balls = number(sight_.label("totalBallsLeftText"));
        run.playSince = now();
        run.clockSeconds = 0;
        run.clockSeenAt = -1;
        run.clockRanOut = false;
    }
    readStageClock(run);
    const double patience =
        run.clockSeconds > 0 ? run.clockSeconds + kClockOverrunSeconds : kGiveUpSeconds;
    if (now() - run.playSince > patience) givingUp_ = true;
    const int score = number(sight_.label("total_ai_freezed"));
    const double needed = decimal(sight_.label("freeze_num"));
    if (const int quota = number(sight_.label("totalPlayersWhoCanQualify")); quota > 0)
        run.quota = quota;
    // Until the counter is refreshed it may still show the last stage's score.
    if (score < needed) run.counterFresh = true;
    if (!run.qualified && run.counterFresh && score >= needed) {
        run.qualified = true;
        run.place = std::max(1, number(sight_.label("totalPlayersQualifiedText")));
    }
    if (const auto balls = sight_.label("totalBallsLeftText")) run.balls = number(balls);

    const std::optional<BotSight::Character> me = sight_.player();
    if (!me) return;
    const std::vector<BotSight::Character> opponents = sight_.opponents();
    if (run.balls <= 0) {
        // Out of ice: to the nearest pickup, else keep away from the crowd.
        const std::vector<Vec3> pickups = sight_.pickups();
        const Vec3* nearest = nullptr;
        for (const Vec3& p : pickups)
            if (!nearest || distance(me->position, p) < distance(me->position, *nearest))
                nearest = &p;
        if (nearest) stick_ = runTowards(me->position, *nearest);
        return;
    }
    stick_ = chase(opponents);
    // Close enough to hit: a better player waits until the throw aims itself, a weaker one
    // throws from too far.
    const float throwRange = static_cast<float>(5.6 + 2.0 * (1 - skill_));
    float closest = std::numeric_limits<float>::max();
    for (const BotSight::Character& o : opponents)
        if (!o.frozen) closest = std::min(closest, distance(me->position, o.position));
    if (closest <= throwRange) pressSoon(sight_.button("OnClickDash"), combatReaction());
}

void PlayerBot::readStageClock(KnockOutRun& run) {
    // "1:30": minutes and seconds left.
    const std::optional<std::string> clock = sight_.label("stageClockText");
    const size_t colon = clock ? clock->find(':') : std::string::npos;
    if (colon == std::string::npos) return;
    const int left = number(clock->substr(0, colon)) * 60 + number(clock->substr(colon + 1));
    if (run.clockSeconds == 0) run.clockSeconds = left;
    if (left == 0) run.clockRanOut = true;
    run.clockSeenAt = now();
}

BotNarrator::StageResult::End PlayerBot::throughEnd() const {
    // Not through on the counter: on rank when the clock ran out, else on the freeze that
    // filled the quota, which the counter had no time to show.
    using End = BotNarrator::StageResult::End;
    return !knockOut_.qualified && knockOut_.clockRanOut ? End::OnRank : End::Qualified;
}

void PlayerBot::closeKnockOutStage(BotNarrator::StageResult::End end) {
    KnockOutRun& run = knockOut_;
    BotNarrator::StageResult result;
    result.stage = run.stage;
    result.end = end;
    // Through when the quota filled, before the counter could show it: the last place.
    result.place = run.place > 0 ? run.place : run.quota;
    result.qualifiers = run.quota;
    // The clock goes with the stage's end; a stage left is timed to the leaving.
    const bool clockEnded = end != BotNarrator::StageResult::End::Left && run.clockSeenAt >= 0;
    result.seconds = (clockEnded ? run.clockSeenAt : now()) - run.playSince;
    result.clockRanOut = run.clockRanOut;
    result.hadQualified = run.qualified;
    narrator_.knockOutStage(result);
    run.stageOpen = false;
    run.countedDown = false;
    run.qualified = false;
    run.place = 0;
    run.hudGoneAt = -1;
    run.clockSeenAt = -1;
}

void PlayerBot::openTutorial(const char* door) {
    // From home through the help panel, which offers both tutorials.
    if (pressSoon(sight_.button(door))) {
        tutorial_.opening = true;
        return;
    }
    if (sight_.button(door) || tutorial_.opening) return;
    if (Button* help = sight_.button("OnClickTutorials")) {
        pressSoon(help);
        return;
    }
    lost();
}

bool PlayerBot::playTutorial() {
    const int scene = sight_.tutorial();
    if (scene == 0) {
        if (tutorial_.scene == 0) return false;
        // Back from a tutorial.
        const bool classic = tutorial_.scene == TutorialScenes::kClassic;
        narrator_.tutorial(classic ? "Classic tutorial" : "Knock-out tutorial", !tutorial_.skipped,
                           now() - tutorial_.startedAt);
        const std::optional<Task> current = task();
        if (current && *current == (classic ? Task::ClassicTutorial : Task::KnockOutTutorial))
            taskDone();
        tutorial_ = {};
        return false;
    }
    if (tutorial_.scene != scene) {
        tutorial_ = {};
        tutorial_.scene = scene;
        tutorial_.startedAt = now();
    }
    if (now() - tutorial_.startedAt > kTutorialGiveUpSeconds) {
        if (pressSoon(sight_.button("OnCompleteTutorial"))) tutorial_.skipped = true;
        return true;
    }
    // A hint is read before its button is pressed.
    for (const char* step : {"OnClickNextTut", "Launch"})
        if (Button* b = sight_.button(step)) {
            pressSoon(b, menuReaction() + 0.4);
            break;
        }
    if (const std::optional<BotSight::GuideLine> line = sight_.guideLine()) {
        for (const Vec3& corner : line->corners) {
            if (Vec2{corner.x - line->from.x, corner.z - line->from.z}.length() <= 0.4f) continue;
            stick_ = runTowards(line->from, corner);
            break;
        }
    }
    return true;
}

void PlayerBot::playShop() {
    ShopVisit& visit = shop_;
    if (!visit.open) {
        if (Button* shop = sight_.button("OnClickCharacterSelection")) {
            if (pressSoon(shop)) {
                visit = {};
                visit.open = true;
            }
            return;
        }
        lost();
        return;
    }
    if (!sight_.button("OnClickBuy") && !sight_.button("OnClickNextItem")) {
        // Back home (or carried on by the shop's first-run steps): the visit is over.
        if (visit.bought)
            narrator_.bought(visit.item, visit.price);
        else
            narrator_.say("Shop: nothing bought with " + std::to_string(storedCoins()) + " coins");
        visit = {};
        taskDone();
        return;
    }
    if (visit.bought || visit.category >= kShopCategories) {
        pressSoon(sight_.button("OnClickBack"));
        return;
    }
    browseShop(visit);
}

void PlayerBot::browseShop(ShopVisit& visit) {
    if (!visit.tabChosen) {
        if (pressSoon(sight_.button("OnClickCategory", visit.category))) visit.tabChosen = true;
        return;
    }
    const std::optional<std::string> price = sight_.label("priceText");
    const std::optional<std::string> action = sight_.label("buyEquipText");
    const int coins = sight_.label("totalCoinsTextMain")
                          ? number(sight_.label("totalCoinsTextMain"))
                          : storedCoins();
    const int cost = number(price);
    if (price && action && *action == "BUY ITEM" && cost > 0 && cost <= coins) {
        const std::string item = sight_.label("itemNameText").value_or("an item");
        if (pressSoon(sight_.button("OnClickBuy"))) {
            visit.bought = true;
            visit.item = item;
            visit.price = cost;
        }
        return;
    }
    if (visit.browsed >= kItemsLookedAt) {
        visit.browsed = 0;
        visit.tabChosen = false;
        ++visit.category;
        return;
    }
    if (pressSoon(sight_.button("OnClickNextItem", visit.category))) ++visit.browsed;
}

Vec2 PlayerBot::chase(const std::vector<BotSight::Character>& targets) {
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
    nextDecision_ = t + 0.03 + (1 - skill_) * 0.3 + lapse() * 0.25;
    steer_ = decideChase(*me, targets, t);
    return steer_;
}

Vec2 PlayerBot::decideChase(const BotSight::Character& me,
                            const std::vector<BotSight::Character>& targets, double t) {
    // A moment of looking elsewhere, more often for a weaker player.
    if (unit() < (1 - skill_) * 0.03 + lapse() * 0.03) {
        idleUntil_ = t + range(0.3, 1.2 + lapse());
        return {};
    }
    const BotSight::Character* nearest = nullptr;
    const BotSight::Character* same = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    float sameDistance = 2.5f;
    for (const BotSight::Character& target : targets) {
        if (target.frozen) continue;
        const float d = distance(me.position, target.position);
        if (d < nearestDistance) nearestDistance = d, nearest = &target;
        if (target_) {
            const float moved = distance(*target_, target.position);
            if (moved < sameDistance) sameDistance = moved, same = &target;
        }
    }
    if (!nearest) {
        target_.reset();
        return {};
    }
    // A weaker player keeps after the one it chose; a stronger one takes the nearest.
    const BotSight::Character* chosen = nearest;
    if (same && same != nearest) {
        const float keep = distance(me.position, same->position);
        if (nearestDistance > keep * static_cast<float>(1 - 0.6 * (1 - skill_))) chosen = same;
    }
    target_ = chosen->position;
    const Vec2 run = runTowards(me.position, chosen->position);
    const std::optional<BotSight::Character> seeker = sight_.seeker();
    const Vec2 steered = seekerAwareness_.steer(
        me.position, seeker ? std::optional<Vec3>(seeker->position) : std::nullopt, run);
    return {quantize(steered.x), quantize(steered.y)};
}

Vec2 PlayerBot::runTowards(const Vec3& from, const Vec3& to) {
    const Vec3 turn = sight_.nextTurnTowards(from, to);
    Vec2 direction{turn.x - from.x, turn.z - from.z};
    const float length = direction.length();
    if (length < 1e-4f) return {1, 0};
    direction = direction * (1 / length);
    const double error = (unit() * 2 - 1) * ((1 - skill_) * 0.6 + lapse() * 0.2);
    const float c = static_cast<float>(std::cos(error)), s = static_cast<float>(std::sin(error));
    const Vec2 aimed{direction.x * c - direction.y * s, direction.x * s + direction.y * c};
    const Vec2 stick{quantize(aimed.x), quantize(aimed.y)};
    return stick == Vec2{} ? Vec2{1, 0} : stick;
}

}  // namespace icetag
