#include "support/SteppedGame.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/Script.h"
#include "platform/core/Engine.h"
#include "platform/window/WindowService.h"

namespace icetag::testing {

SteppedGame::SteppedGame(AppOptions options, const std::string& script, Steering steering)
    : options_(options),
      script_("script", ParseScript(script, "script"),
              [this](const std::string& file) {
                  WindowService* shown = window();
                  if (!shown || !shown->saveScreenshot(file))
                      ADD_FAILURE() << "cannot save the screenshot " << file;
                  const Time& time = engine().time();
                  screenshotTimes_[file] = time.unscaledTime() - time.deltaTime();
              }),
      steering_(std::move(steering)),
      runner_(std::move(options)),
      clock_(options_.fps) {
    prepared_ = runner_.prepare();
    if (prepared_ != 0) return;
    engine().trace().keepInMemory(true);
    engine().setInputFeeder([this](Input& input) {
        if (!scriptDone_) {
            script_.feed(engine(), input);
            if (!script_.finished()) return;
            scriptDone_ = true;
        }
        if (steering_) input.setStickOverride(steering_(engine()));
    });
}

SteppedGame::~SteppedGame() = default;

WindowService* SteppedGame::window() {
    return prepared_ == 0 ? engine().findService<WindowService>() : nullptr;
}

void SteppedGame::runUntil(const std::function<bool()>& done, double untilSeconds) {
    if (prepared_ != 0) return;
    const double frame = 1.0 / options_.fps;
    while (engine().time().unscaledTime() < untilSeconds && !script_.error()) {
        const int due = clock_.stepsFor(frame);
        for (int i = 0; i < due; ++i) {
            engine().runStep(FixedStepClock::kStepSeconds);
            if (done()) {
                engine().presentFrame();
                return;
            }
        }
        engine().presentFrame();
    }
}

std::optional<double> SteppedGame::screenshotTime(const std::string& file) const {
    const auto found = screenshotTimes_.find(file);
    if (found == screenshotTimes_.end()) return std::nullopt;
    return found->second;
}

bool SteppedGame::shown(const char* name) {
    const GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
}

}  // namespace icetag::testing
