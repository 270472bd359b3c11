#pragma once

#include "platform/core/EngineService.h"

namespace icetag {

// The buttons the player has pressed since the sound manager last asked: a press answers with
// a sound once per frame, whichever button it was, without the UI knowing about sound. Presses
// the game makes for itself (a restart replaying the way back in) are not counted.
class ButtonPresses : public EngineService {
  public:
    explicit ButtonPresses(Engine& engine) : EngineService(engine) {}

    void pressed() { ++pending_; }
    // How many presses came since the last call.
    int take() {
        const int n = pending_;
        pending_ = 0;
        return n;
    }

  private:
    int pending_ = 0;
};

}  // namespace icetag
