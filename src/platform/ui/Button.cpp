#include "platform/ui/Button.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ButtonPresses.h"
#include "platform/ui/Canvas.h"

namespace icetag {

void Button::bind(Component& target, std::string operation, OpArg argument) {
    if (!target.operations().has(operation))
        throw std::invalid_argument("button " + gameObject().name() +
                                    " bound to unknown operation \"" + operation + "\" of " +
                                    target.gameObject().name());
    bindings_.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
}

bool Button::boundTo(std::string_view operation) const {
    for (const auto& b : bindings_)
        if (b.operation == operation) return true;
    return false;
}

// Does not consult reachable() itself; UiFocus, for one, tests that before it clicks.
void Button::Click() {
    pressedFrames = 8;
    // Copy: an operation may rebuild the scene and this button with it.
    auto bindings = bindings_;
    // Each target is looked up just before its call, so one destroyed by an earlier operation is
    // skipped.
    for (const auto& b : bindings)
        if (Component* target = b.target.get())
            target->operations().call(*target, b.operation, b.argument);
}

void Button::Press() {
    if (pressSound) engine().service<ButtonPresses>().pressed();
    Click();
}

bool Button::reachable() const {
    if (!interactable || !visible()) return false;
    Canvas* c = canvas();
    return c && c->raycasterEnabled;
}

}  // namespace icetag
