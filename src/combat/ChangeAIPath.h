#pragma once

#include "platform/core/Component.h"

namespace icetag {

// A trigger volume switched on for the knock-out game. It recognises bodies tagged "AI" and
// takes no action; the director only shows and hides its object.
class ChangeAIPath : public Component {};

}  // namespace icetag
