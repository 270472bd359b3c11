#pragma once

#include "platform/core/Component.h"

namespace icetag {

// The home menu and results controller on the main canvas. Its views come with the menu work;
// the match director takes it from the canvas on creation.
class MenuManager : public Component {};

}  // namespace icetag
