#pragma once

#include <string>
#include <vector>

#include "platform/core/Operation.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiElement.h"

namespace icetag {

// A button bound to public operations of components, each with an optional argument.
class Button : public UiElement {
  public:
    struct Binding {
        Ref<Component> target;
        std::string operation;
        OpArg argument;
    };

    // Throws std::invalid_argument when the target has no such operation.
    void bind(Component& target, std::string operation, OpArg argument = {});
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool boundTo(std::string_view operation) const;

    // Calls every bound operation whose target still exists.
    void Click();
    // The player's press (a finger, the mouse, a pad, a key, a script or the bot): a click
    // that is also counted in the engine's `ButtonPresses`, for its sound.
    void Press();
    // Visible, interactable and on a canvas that listens.
    bool reachable() const;

    bool interactable = true;
    // Off for a button whose action has a sound of its own (the throw).
    bool pressSound = true;
    std::string label;      // the caption child's text, when the button draws its own
    int pressedFrames = 0;  // feedback for the renderer

  private:
    std::vector<Binding> bindings_;
};

}  // namespace icetag
