#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace icetag {

class Canvas;

// The loading cover of a scene change: it hides the first 0.4 s of a freshly loaded scene,
// and when a tutorial is done it goes up for 0.4 s before the main scene is loaded.
class LoadingStage : public Component {
  public:
    static constexpr double kCoverSeconds = 0.4;
    static constexpr int kMainScene = 1;

    Ref<Canvas> loadingCanvas;
    Ref<Canvas> loadingAdCanvas;
    bool isMultiplayer = false;

    void Start() override;
    const OperationTable& operations() const override;

    void LoadNewScene();

  private:
    Routine DisableLoadingCanvas();
    Routine EnableLoadingCanvas();
};

}  // namespace icetag
