#include "app/InputRecorder.h"

#include <algorithm>
#include <cstdio>

#include "app/PressableButtons.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"

namespace icetag {

namespace {

// The script word for an argument, or empty when a script cannot say it.
std::string argumentWord(const OpArg& arg) {
    if (const int* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&arg)) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
        return buffer;
    }
    if (const bool* b = std::get_if<bool>(&arg)) return *b ? "true" : "false";
    if (const std::string* s = std::get_if<std::string>(&arg)) {
        const bool plain = !s->empty() && std::none_of(s->begin(), s->end(), [](char c) {
            return c == '#' || c == ' ' || c == '\t' || c == '\n';
        });
        return plain ? *s : "";
    }
    return "";
}

// Movement keys reach the game as the stick, screen keys never reach it, and keys nothing
// answers are left out (a script may not name them).
bool recordedAsKey(const std::string& key) {
    static const char* const kNot[] = {"W",    "A",    "S",     "D",   "Up",
                                       "Down", "Left", "Right", "F11", "F12"};
    return Input::isAnsweredKey(key) &&
           std::none_of(std::begin(kNot), std::end(kNot), [&](const char* k) { return key == k; });
}

Vec2 stickNow(Engine& engine, const Input& input) {
    Vec2 drag;
    if (const Joystick* stick = engine.FindObjectOfType<Joystick>()) drag = stick->drag();
    auto axis = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
    return {axis(drag.x + input.stickOverride().x + input.GetAxis("Horizontal")),
            axis(drag.y + input.stickOverride().y + input.GetAxis("Vertical"))};
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const std::string& header)
    : file_(path, std::ios::trunc) {
    if (file_) file_ << header;
}

std::string InputRecorder::PressLine(Engine& engine, const Button& button) {
    // Operations a button is meant for ("OnClick...") read better than the helpers beside them.
    std::vector<const Button::Binding*> bindings;
    for (const Button::Binding& binding : button.bindings())
        if (binding.operation.rfind("OnClick", 0) == 0) bindings.push_back(&binding);
    for (const Button::Binding& binding : button.bindings())
        if (binding.operation.rfind("OnClick", 0) != 0) bindings.push_back(&binding);
    for (const Button::Binding* bound : bindings) {
        const Button::Binding& binding = *bound;
        const bool hasArgument = !std::holds_alternative<std::monostate>(binding.argument);
        const std::string word = hasArgument ? argumentWord(binding.argument) : "";
        if (hasArgument && word.empty()) continue;
        // The script clicks the first reachable button bound so: it must be this one.
        for (Button* candidate : PressableButtons(engine, binding.operation)) {
            bool matches = !hasArgument;
            for (const Button::Binding& other : candidate->bindings())
                if (other.operation == binding.operation && other.argument == binding.argument)
                    matches = true;
            if (!matches) continue;
            if (candidate == &button)
                return "press " + binding.operation + (hasArgument ? " " + word : "");
            break;
        }
    }
    return "";
}

void InputRecorder::buttonClicked(Engine& engine, const Button& button) {
    const std::string line = PressLine(engine, button);
    pending_.push_back(line.empty() ? "# a click on " + button.gameObject().name() +
                                          " that no press line can repeat"
                                    : line);
}

void InputRecorder::writeGapTo(int64_t frame) {
    if (frame > resume_) file_ << "frames " << (frame - resume_) << '\n';
    resume_ = std::max(resume_, frame);
}

void InputRecorder::endOfInput(Engine& engine, const Input& input) {
    if (!file_ || finished_) return;
    std::vector<std::string> lines;
    const Vec2 stick = stickNow(engine, input);
    if (!(stick == stick_)) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "axes %.9g %.9g", static_cast<double>(stick.x),
                      static_cast<double>(stick.y));
        lines.emplace_back(buffer);
        stick_ = stick;
    }
    for (const std::string& key : input.keysDown())
        if (recordedAsKey(key)) lines.push_back("key " + key);
    for (std::string& line : pending_) lines.push_back(std::move(line));
    pending_.clear();
    bool tapped = input.GetMouseButtonDown(0);
    for (int i = 0; i < input.touchCount(); ++i)
        tapped = tapped || input.GetTouch(i).phase == TouchPhase::Began;
    // A tap takes its frame to itself, so it goes last.
    if (tapped) lines.emplace_back("tap");
    if (lines.empty()) return;

    const int64_t frame = engine.time().frameCount();
    writeGapTo(frame);
    for (const std::string& line : lines) file_ << line << '\n';
    if (tapped) resume_ = frame + 1;
}

bool InputRecorder::finish(int64_t framesRun) {
    if (finished_) return static_cast<bool>(file_);
    finished_ = true;
    if (!file_) return false;
    // The replay ends once its last command is done; the run's last frame was framesRun - 1.
    writeGapTo(framesRun - 1);
    file_.close();
    return !file_.fail();
}

}  // namespace icetag
