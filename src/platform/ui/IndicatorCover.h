#pragma once

#include "platform/core/Component.h"

namespace icetag {

// On the object of a panel that covers the whole screen (the pause panel, a menu panel's
// dimmed backdrop): while its UI element shows, no off-screen indicator is drawn, since one
// would sit over the panel and its buttons.
class IndicatorCover : public Component {};

}  // namespace icetag
