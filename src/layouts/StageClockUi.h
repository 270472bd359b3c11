#pragma once

#include "platform/math/Vec3.h"

namespace icetag {

class Engine;
class GameObject;
struct MainUi;

// The knock-out stage's own pieces of the match HUD, under `hud`: the stage clock
// (`stageClockText` on its panel) and the skip button that a player through the stage may
// press (`skip_stage_btn`, kept up by the `StageSkip` on its parent). The clock's panel hangs
// from the screen's top right corner by its own, `topRightInset` reference pixels in.
void BuildStageClockUi(Engine& engine, MainUi& ui, GameObject& hud, Vec2 topRightInset);

}  // namespace icetag
