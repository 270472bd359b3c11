#include "scenes/ClassicTutorialScene.h"

#include "layouts/UiKit.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneKit.h"
#include "scenes/TutorialSceneKit.h"
#include "scenes/TutorialYards.h"
#include "tutorial/AITutBehaviour.h"
#include "tutorial/TutManager.h"
#include "tutorial/TutPaths.h"
#include "tutorial/TutPlayerMove.h"

namespace icetag {
namespace {

// Panel 2 belongs to the step that sends the friend on its way and is never on screen.
const std::vector<TutorialHint>& classicHints() {
    // The order matters, since panels are known by their position counted from 0: panel 2 is "Now
    // watch what their friend does...". Inserting a hint shifts all those after it.
    static const std::vector<TutorialHint> hints = {
        {"GOTCHA! One touch and they are frozen solid.", "hint_touch"},
        {"Up here you see how many are frozen right now.", "hint_counter"},
        {"Now watch what their friend does...", "hint_rescue"},
        {"Oh no! A friend ran up and broke the ice.", "hint_rescue"},
        {"Frozen ones stay frozen only until a friend reaches them.", "hint_thaw"},
        {"So be quick: freeze them before they can help each other.", "hint_crowd"},
        {"Your stick comes back down there. Push it to run.", "hint_stick"},
        {"Follow the golden line: it leads to your next catch.", "hint_path"},
        {"Freeze both of them to finish. Go get them!", "hint_two"},
        {"WELL DONE! You are ready for the arenas.", "hint_win"},
    };
    return hints;
}

constexpr Vec3 kSecondAIStart{0, 0, -3};
constexpr Vec3 kSecondAIHideout{6, 0, 8};
constexpr Vec3 kFirstAIStart{-5, 0, 6};

}  // namespace

void ClassicTutorialScene::Build(Engine& engine, std::shared_ptr<const GameContent> content) {
    TutorialSceneKit kit(engine, content);
    GameObject& managerObject = engine.CreateObject("TutManager");
    auto& manager = managerObject.addComponent<TutManager>();
    kit.buildYard(TutorialYards::Classic());
    CharacterParts player = kit.buildPlayer(TutorialYards::kPlayerStart);

    // The one standing in the player's way is frozen first; its friend comes to free it.
    CharacterParts second = kit.buildActor("AI_Ember", 1, kSecondAIStart);
    CharacterParts first = kit.buildActor("AI_Frosty", 0, kFirstAIStart);
    AITutBehaviour& secondAI =
        MakeTutorialActor(second, *player.root, kit.marker("secondAI_startPos", kSecondAIStart));
    secondAI.target = &kit.marker("secondAI_hideout", kSecondAIHideout);
    AITutBehaviour& firstAI =
        MakeTutorialActor(first, *player.root, kit.marker("firstAI_startPos", kFirstAIStart));
    firstAI.target = second.iceBox;
    firstAI.shouldMove = true;
    kit.paths->target = second.root;

    kit.buildHints(classicHints(), manager, "FROZEN");
    manager.totalFreezedText = kit.totalFreezedText;
    manager.forwardMoveArrow = &kit.pointer("forwardMoveArrow", "arrow_up", {0.14f, 0.47f},
                                            "RUN INTO THEM TO FREEZE THEM!", {0.2f, 0});
    manager.forwardMoveArrow->SetActive(true);
    manager.tutArrow1 = &kit.counterPointer("tutArrow1");
    manager.tutArrow2 =
        &kit.pointer("tutArrow2", "arrow_down", {0.14f, 0.5f}, "YOUR STICK", {0, 0.09f});
    manager.tutBg = kit.tutBg;
    manager.tutPlayerMove = kit.move;
    manager.firstAI = &firstAI;
    manager.secondAI = &secondAI;
    manager.loadingStage = kit.loadingStage;
    manager.tutTextsImage = kit.texts;
    manager.tutSprites = kit.pictures;
    manager.winClip = kit.winClip;
    manager.skipBtn = kit.skipBtn;
    manager.skippedText = "SKIPPED! Replay it any time from HELP on the home screen.";
}

}  // namespace icetag
