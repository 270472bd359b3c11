#pragma once

#include <string>

#include "platform/ui/RectLayout.h"

namespace icetag {

class Engine;
class GameObject;
class HudCoinCounter;

// A panel at `place` with the coin and the number: `<prefix>_coins_panel`, its icon
// `<prefix>_coin_icon` and its label `<prefix>_coins`, kept up to date by the counter it carries.
HudCoinCounter& MakeHudCoinCounter(Engine& engine, GameObject& parent, const std::string& prefix,
                                   const RectLayout& place);

}  // namespace icetag
