#include "app/ScriptRunner.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreenGeometry.h"

namespace icetag {

namespace {

// Numbers compare by value whatever their type, so a bound float 1 matches a given int 1. A bound
// bool also takes a number, with nonzero meaning true. Other pairs must agree in both type and
// value.
bool argumentsMatch(const OpArg& bound, const OpArg& given) {
    auto number = [](const OpArg& a) -> std::optional<double> {
        if (auto* i = std::get_if<int>(&a)) return *i;
        if (auto* f = std::get_if<float>(&a)) return *f;
        return std::nullopt;
    };
    auto nb = number(bound), ng = number(given);
    if (nb && ng) return *nb == *ng;
    if (auto* b = std::get_if<bool>(&bound); b && ng) return *b == (*ng != 0);
    return bound == given;
}

}  // namespace

ScriptRunner::ScriptRunner(std::string fileName, std::vector<ScriptCommand> commands,
                           ScreenshotFn screenshot)
    : fileName_(std::move(fileName)),
      commands_(std::move(commands)),
      screenshot_(std::move(screenshot)) {}

void ScriptRunner::feed(Engine& engine, Input& input) {
    // Comes before the error and wait checks, so that no key or touch stays down when the script
    // stops or waits.
    for (const auto& k : keysToRelease_) input.releaseKey(k);
    keysToRelease_.clear();
    for (int id : touchesToEnd_) input.endTouch(id);
    touchesToEnd_.clear();
    if (error_) return;

    if (waiting_) {
        if (frameWait_) {
            // "frames 2" returns at the next feed (2 to 1) and goes on at the one after (1 to 0).
            // The small allowance below absorbs rounding in the clock: ten steps of 0.1 add up to
            // 0.9999999999999999 and still end a wait until 1.
            if (--framesLeft_ > 0) return;
        } else if (engine.time().unscaledTime() + 1e-9 < waitUntil_) {
            return;
        }
        waiting_ = false;
    }
    while (next_ < commands_.size() && !waiting_ && !error_) {
        const ScriptCommand& c = commands_[next_++];
        if (!execute(engine, input, c)) return;
    }
}

bool ScriptRunner::execute(Engine& engine, Input& input, const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    auto where = ScriptExcerpt(fileName_, 120) + ":" + std::to_string(c.line) + ": ";
    switch (c.kind) {
        case K::Wait:
            // The frame that runs the next command is the first at or after the wait's end.
            waitUntil_ = engine.time().unscaledTime() + c.seconds;
            frameWait_ = false;
            waiting_ = c.seconds > 0;
            return true;
        case K::Frames:
            framesLeft_ = c.frames;
            frameWait_ = true;
            waiting_ = c.frames > 0;
            return true;
        case K::Press: {
            for (Button* b : UiLayout::reachableButtons(engine, c.name)) {
                bool matches = !c.hasArgument;
                for (const auto& binding : b->bindings())
                    if (binding.operation == c.name &&
                        (!c.hasArgument || argumentsMatch(binding.argument, c.argument)))
                        matches = true;
                if (!matches) continue;
                // A button under a panel cannot be pressed, as with a finger.
                const Vec2 screen = input.screenSize();
                if (UiScreenGeometry::covered(engine, *b,
                                              UiScreenGeometry::rect(*b, screen).center(), screen))
                    continue;
                if (pressObserver_) pressObserver_(*b);
                b->Press();
                return true;
            }
            // Quoted: the script's words reach the terminal.
            error_ = where + "no visible, reachable button is bound to " + ScriptExcerpt(c.name) +
                     (c.hasArgument ? " with argument " + ScriptExcerpt(describe(c.argument)) : "");
            return false;
        }
        case K::Axes:
            input.setStickOverride({c.h, c.v});
            return true;
        case K::Tap: {
            int id = nextFinger_++;
            const Vec2 screen = input.screenSize();
            // Touches are measured from the bottom left.
            input.addTouch({id, {screen.x * c.x, screen.y * (1 - c.y)}, TouchPhase::Began});
            touchesToEnd_.push_back(id);
            // A tap lasts one frame: nothing else in the script happens in it.
            waiting_ = true;
            frameWait_ = true;
            framesLeft_ = 1;
            return false;
        }
        case K::Key:
            input.pressKey(c.name);
            keysToRelease_.push_back(c.name);
            return true;
        case K::Screenshot:
            if (screenshot_) screenshot_(c.name);
            return true;
        case K::Stall:
            // Takes no step: what comes next runs in this very step.
            if (stall_) stall_(c.seconds);
            return true;
    }
    return true;
}

}  // namespace icetag
