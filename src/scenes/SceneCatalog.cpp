#include "scenes/SceneCatalog.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/DemoCounter.h"

namespace icetag {

namespace {

void buildDemoScene(Engine& engine, int nextScene, const char* title) {
    GameObject& canvasObject = engine.CreateObject("canvas");
    canvasObject.addComponent<Canvas>();
    GameObject& titleObject = engine.CreateObject("title_text", &canvasObject);
    auto& titleText = titleObject.addComponent<Text>();
    titleText.rect = RectLayout::anchored({0.5f, 0.8f}, {0, 0}, {1200, 120});
    titleText.setText(title);
    GameObject& labelObject = engine.CreateObject("count_text", &canvasObject);
    auto& label = labelObject.addComponent<Text>();
    label.rect = RectLayout::anchored({0.5f, 0.6f}, {0, 0}, {800, 100});
    GameObject& controller = engine.CreateObject("demo");
    auto& counter = controller.addComponent<DemoCounter>();
    counter.label = &label;
    counter.nextScene = nextScene;
    GameObject& buttonObject = engine.CreateObject("count_btn", &canvasObject);
    auto& button = buttonObject.addComponent<Button>();
    button.rect = RectLayout::anchored({0.5f, 0.4f}, {0, 0}, {400, 140});
    button.label = "COUNT";
    button.bind(counter, "OnClickCount");
}

}  // namespace

void RegisterScenes(Engine& engine, const SceneSetup&) {
    engine.registerScene(0, [](Engine& e) { buildDemoScene(e, 1, "IceTag"); });
    engine.registerScene(1, [](Engine& e) { buildDemoScene(e, -1, "Main"); });
}

}  // namespace icetag
