#pragma once

#include "platform/ui/UiElement.h"

namespace icetag {

// A horizontal scroll view: 0 shows the content's left end, 1 its right end.
class ScrollView : public UiElement {
  public:
    float horizontalNormalizedPosition = 0;
    float contentWidth = 0;  // reference pixels; the renderer scrolls the children by it
};

}  // namespace icetag
