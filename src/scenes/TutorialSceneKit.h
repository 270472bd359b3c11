#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ArenaContent.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "scenes/BuiltArena.h"
#include "scenes/CharacterBuilder.h"

namespace icetag {

class AITutBehaviour;
class AudioSource;
class Button;
class Canvas;
class Image;
class LoadingStage;
class Text;
class TutPaths;
class TutPlayerMove;
class UiFocus;
struct SceneAssets;

// One hint panel of a tutorial: its words and the name of its picture.
struct TutorialHint {
    std::string text;
    std::string picture;
};

// What both tutorial scenes are made of: a walled yard with its navigation mesh, the tutorial
// player with its path line, the scripted characters, the hint card with its panels (each with
// a next button, except the last, which ends the tutorial), the freeze counter, a skip button,
// the on-screen stick on a canvas of its own, the win sound and the loading cover.
class TutorialSceneKit {
  public:
    TutorialSceneKit(Engine& engine, std::shared_ptr<const GameContent> content);

    // The yard, shown at once so that its navigation mesh is the scene's.
    BuiltArena buildYard(const ArenaContent& yard);
    // The player at `at`, facing +z, with its movement and its path line.
    CharacterParts buildPlayer(const Vec3& at);
    // A scripted character of one of the AI looks, facing the player's side of the yard.
    CharacterParts buildActor(const std::string& name, int kind, const Vec3& at);
    // An empty marker at `at` (targets, start positions).
    GameObject& marker(const std::string& name, const Vec3& at);

    // The overlay canvas with the hint card, the panels, the counter and the skip button,
    // bound to `manager`'s OnClickNextTut and OnCompleteTutorial.
    void buildHints(const std::vector<TutorialHint>& hints, Component& manager,
                    const std::string& counterCaption);
    // A pointer on the overlay: an arrow with a caption, hidden.
    GameObject& pointer(const std::string& name, const std::string& sprite, Vec2 at,
                        const std::string& caption, Vec2 captionOffset);
    // An arrow pointing up at the freeze counter from just under it, at any window shape;
    // hidden. Needs `buildHints` first.
    GameObject& counterPointer(const std::string& name);

    Engine& engine;
    std::shared_ptr<const GameContent> content;
    std::shared_ptr<const SceneAssets> assets;

    Ref<Canvas> overlay;
    Ref<Canvas> joyStickCanvas;
    Ref<GameObject> tutBg;
    std::vector<Ref<Text>> texts;
    std::vector<Ref<Image>> pictures;
    Ref<Text> totalFreezedText;
    Ref<GameObject> skipBtn;
    // A gamepad's way through the hints; a scene adds its throw button to its actions.
    Ref<UiFocus> focus;
    Ref<LoadingStage> loadingStage;
    Ref<AudioSource> winClip;
    Ref<TutPlayerMove> move;
    Ref<TutPaths> paths;
    Ref<GameObject> player;
};

// An AI character made a tutorial actor: walks with its own agent and faces `player`.
AITutBehaviour& MakeTutorialActor(CharacterParts& parts, GameObject& player, GameObject& startPos);

}  // namespace icetag
