#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class Text;

// Stand-in content that proves the runner end to end until the game's scenes exist: a label
// counts presses of its button, and the scene moves on after a few seconds.
class DemoCounter : public Component {
  public:
    Ref<Text> label;
    int nextScene = -1;
    double secondsBeforeNextScene = 3;

    const OperationTable& operations() const override;
    void Start() override;
    void OnClickCount();
    void LoadNext();

  private:
    int presses_ = 0;
};

}  // namespace icetag
