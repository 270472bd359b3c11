#pragma once

#include <string>

#include "platform/ui/UiElement.h"

namespace icetag {

// A label. Every change of its text reaches the trace under the object's name.
class Text : public UiElement {
  public:
    enum class Align { Left, Center, Right };

    const std::string& text() const { return text_; }
    void setText(std::string value);
    float fontSize = 48;
    bool bold = false;
    Align align = Align::Center;

  private:
    std::string text_;
};

}  // namespace icetag
