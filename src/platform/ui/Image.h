#pragma once

#include <string>

#include "platform/ui/UiElement.h"

namespace icetag {

// A filled rectangle or a named picture drawn by the renderer (icons, panels, markers).
class Image : public UiElement {
  public:
    std::string sprite;  // empty: a plain panel
    float cornerRadius = 0;
    float fillAmount = 1;  // horizontal fill, for bars
    // A panel in front: presses inside it reach only what is drawn on top of it.
    bool blocksPresses = false;
};

}  // namespace icetag
