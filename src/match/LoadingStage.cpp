/*
 * Two timed routines share one canvas: Start launches the one that hides it, while the
 * LoadNewScene operation launches the one that shows it and then requests the main scene.
 */
#include "match/LoadingStage.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace icetag {

const OperationTable& LoadingStage::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("LoadNewScene", &LoadingStage::LoadNewScene);
        return t;
    }();
    return table;
}

void LoadingStage::Start() { StartRoutine(DisableLoadingCanvas()); }

void LoadingStage::LoadNewScene() { StartRoutine(EnableLoadingCanvas()); }

Routine LoadingStage::DisableLoadingCanvas() {
    co_await WaitSeconds{kCoverSeconds};
    if (loadingCanvas) loadingCanvas->setEnabled(false);
}

Routine LoadingStage::EnableLoadingCanvas() {
    if (loadingCanvas) loadingCanvas->setEnabled(true);
    // Without this wait the load would be requested in the same step that shows the cover.
    co_await WaitSeconds{kCoverSeconds};
    engine().LoadSceneAsync(kMainScene);
}

}  // namespace icetag
