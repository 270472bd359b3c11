#include "scenes/SceneCatalog.h"

#include <memory>

#include "layouts/HintIcons.h"
#include "layouts/ItemIcons.h"
#include "platform/core/Engine.h"
#include "platform/render/IconPainters.h"
#include "scenes/AdServiceRig.h"
#include "scenes/ClassicTutorialScene.h"
#include "scenes/KnockOutTutorialScene.h"
#include "scenes/MainSceneBuilder.h"
#include "scenes/SplashSceneBuilder.h"

namespace icetag {

namespace {

// The run's content, read once by whichever scene is built first.
class ContentCache {
  public:
    explicit ContentCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::shared_ptr<const GameContent> get() {
        if (!content_) content_ = std::make_shared<const GameContent>(LoadGameContent(dir_));
        return content_;
    }

  private:
    std::filesystem::path dir_;
    std::shared_ptr<const GameContent> content_;
};

}  // namespace

void RegisterScenes(Engine& engine, const SceneSetup& setup) {
    // The game's own pictures, for the window to draw wherever an image names them.
    IconPainters& icons = engine.service<IconPainters>();
    HintIcons::addTo(icons);
    ItemIcons::addTo(icons);
    auto content = std::make_shared<ContentCache>(setup.assetsDir);
    engine.registerScene(0, [content](Engine& e) {
        // Broken content is reported at start-up, not when the main scene opens.
        PlaceAdService(e, content->get()->ads);
        SplashSceneBuilder::Build(e);
    });
    engine.registerScene(1, [content](Engine& e) {
        // A run started in the main scene has its ad service from there.
        PlaceAdService(e, content->get()->ads);
        MainScene::Build(e, content->get());
    });
    engine.registerScene(ClassicTutorialScene::kBuildIndex,
                         [content](Engine& e) { ClassicTutorialScene::Build(e, content->get()); });
    engine.registerScene(KnockOutTutorialScene::kBuildIndex,
                         [content](Engine& e) { KnockOutTutorialScene::Build(e, content->get()); });
}

}  // namespace icetag
