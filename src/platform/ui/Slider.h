#pragma once

#include "platform/ui/UiElement.h"

namespace icetag {

// A horizontal slider whose value runs from 0 to 1.
class Slider : public UiElement {
  public:
    float value() const { return value_; }
    void setValue(float v) { value_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

  private:
    float value_ = 1;
};

}  // namespace icetag
