#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AutoplayMode.h"
#include "app/BotNarrator.h"
#include "app/BotSight.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Engine;
class Input;

// A player made of code. It looks at the screen (BotSight) and answers with what a person
// has: the stick, taps and button presses, with a person's reaction time and aim. `skill`
// runs from 0 (slow, wobbly, easily distracted) to 1 (quick and sure). Its own random source,
// seeded from the run's seed, keeps a run repeatable without touching the game's draws.
class PlayerBot {
  public:
    using ClickObserver = std::function<void(Button&)>;

    PlayerBot(Engine& engine, AutoplayMode mode, double skill, uint64_t seed,
              BotNarrator& narrator);

    // Told about every button the bot clicks, just before the click (the input recorder).
    void setClickObserver(ClickObserver observer) { clickObserver_ = std::move(observer); }
    // Frame step 1: looks, decides, and sets this frame's input.
    void feed(Input& input);
    // Everything in the plan is played, or the bot found it cannot be.
    bool finished() const { return finished_; }
    // The plan could not be played as asked (a bench level or arena the game does not have).
    bool failed() const { return failed_; }

    // Test and bench tool: play classic level `level` once, in card `arenaCard` (counted from
    // 1) of the arena list, or in the card the level would pick.
    void benchOneLevel(int level, std::optional<int> arenaCard);

    enum class Task { ClassicLevel, KnockOutRun, ClassicTutorial, KnockOutTutorial, ShopVisit };
    static std::vector<Task> PlanFor(AutoplayMode mode);
    // How many classic levels the classic mode and the tour play.
    static constexpr int kClassicLevels = 3;

  private:
    struct ClassicLevel {
        bool open = false;  // an arena was chosen and its result is not in yet
        int level = 0;
        std::string arena;
        int coinsBefore = 0;
        double goAt = -1, allFrozenAt = -1;
        int frozen = 0, hiders = 0;
    };
    struct KnockOutRun {
        bool open = false;  // the mode was chosen and the run's result is not in yet
        int coinsBefore = 0;
        int stage = 0;
        bool stageOpen = false;    // play began in `stage` and the stage is not reported yet
        bool countedDown = false;  // the countdown of the coming stage was seen
        bool qualified = false;
        // The counter showed less than the stage asks: what it shows is this stage's score.
        bool counterFresh = false;
        int place = 0, quota = 0;
        int balls = 0;
        double hudGoneAt = -1;
        double playSince = -1;    // when play began in this stage
        int clockSeconds = 0;     // the stage clock as it showed when play began; 0 for none
        double clockSeenAt = -1;  // the last moment the clock was up
        bool clockRanOut = false;
    };

    struct ShopVisit {
        bool open = false;  // the shop was opened and the visit is not reported yet
        int category = 0;   // the tab being browsed
        int browsed = 0;    // items looked at in it
        bool tabChosen = false;
        bool bought = false;
        std::string item;
        int price = 0;
    };

    struct Tutorial {
        int scene = 0;  // the tutorial being played, 0 for none
        double startedAt = 0;
        bool skipped = false;
        bool opening = false;  // the bot pressed its way in and waits for it to load
    };

    double now() const;
    double unit() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    std::optional<Task> task() const;
    void taskDone();

    // Presses the button once the bot has had time to react to it; true once pressed.
    bool pressSoon(Button* button, double reaction = -1);
    void click(Button& button);
    double menuReaction() { return 0.3 + (1 - skill_) * 0.7 + range(0, 0.3); }
    double combatReaction() { return 0.08 + (1 - skill_) * 0.4 + range(0, 0.1); }

    void act(Input& input);
    // Screens every mode shares: the slow-motion dodge, the pause panel; true when handled.
    bool sharedScreens(Input& input);
    bool results();
    void lost();
    void playClassic();
    void finishClassicLevel(BotNarrator::Outcome outcome);
    void giveUp();
    void playKnockOut();
    void knockOutPlay(KnockOutRun& run);
    // Reads the stage clock: its length, whether it ran out and when it was last up.
    void readStageClock(KnockOutRun& run);
    // How a stage the bot went through ended for it.
    BotNarrator::StageResult::End throughEnd() const;
    void closeKnockOutStage(BotNarrator::StageResult::End end);
    void playShop();
    // Plays the tutorial on screen, whatever the plan says: a new player lands in one.
    bool playTutorial();
    void openTutorial(const char* door);
    void browseShop(ShopVisit& visit);

    // Chases the nearest of these that ice does not hold, around walls.
    Vec2 chase(const std::vector<BotSight::Character>& targets);
    Vec2 decideChase(const BotSight::Character& me, const std::vector<BotSight::Character>& targets,
                     double t);
    // The stick that runs from `from` towards `to`, with this player's aim.
    Vec2 runTowards(const Vec3& from, const Vec3& to);
    int storedCoins() const;
    // The level about to be played, as the arena list shows it.
    int levelShown() const;
    void fail(const std::string& why);

    Engine& engine_;
    BotSight sight_;
    BotNarrator& narrator_;
    double skill_;
    std::mt19937_64 rng_;
    ClickObserver clickObserver_;
    std::vector<Task> plan_;
    size_t done_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    int benchLevel_ = 0;
    std::optional<int> benchArena_;
    double endAt_ = -1;
    double lostSince_ = -1;

    // Reaction: the button the bot has seen and means to press, and when it will.
    Ref<Button> aiming_;
    double pressAt_ = 0;
    double tapAt_ = -1;
    std::vector<int> touchesToEnd_;
    int nextFinger_ = 200;

    // This frame's stick, and the steering it holds between decisions.
    Vec2 stick_;
    Vec2 steer_;
    double nextDecision_ = 0;
    double idleUntil_ = 0;
    std::optional<Vec3> target_;
    Vec3 lastCheckPosition_;
    double lastCheckAt_ = 0;
    double wiggleUntil_ = 0;
    Vec2 wiggle_;

    ClassicLevel classic_;
    bool givingUp_ = false;
    KnockOutRun knockOut_;
    ShopVisit shop_;
    Tutorial tutorial_;
};

}  // namespace icetag
