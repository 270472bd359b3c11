#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/SceneLighting.h"

namespace icetag {

class Camera;
class CameraTargetGroup;
class FallingPlayers;

// The places outside the arenas: the snowy menu corner where the character poses, the results
// podium, the cameras, and the falling-players rig.
struct MenuWorld {
    // Where the character stands on the mode-selection and shop screens.
    static constexpr Vec3 kModeSelectionPosition{-85.6f, 0, 0.6f};
    // Where the character stands on the results screen: behind the menu camera, on a podium in
    // the sky, so that nothing but the podium stands between the results camera and its UI.
    static constexpr Vec3 kVictoryPosition{-84.28f, 0.5f, -40};

    Ref<GameObject> mainEnv;
    Ref<GameObject> resultsStage;
    Ref<GameObject> confetii;
    Ref<GameObject> confetti;
    Ref<GameObject> shopConfetti;

    Ref<Camera> mainCam;
    Ref<GameObject> main_virtual_cam;
    Ref<GameObject> menuCam;
    Ref<GameObject> victory_virtual_cam;
    Ref<GameObject> slomo_cam;
    Ref<GameObject> slomo_virtual_cam;
    Ref<GameObject> matchMakingCam;
    Ref<CameraTargetGroup> ctg;

    Ref<FallingPlayers> fallingPlayers;

    // The snowy corner's sun and sky, under the light ceiling every lit place keeps.
    static SceneLighting HomeLighting();
    static MenuWorld Build(Engine& engine, GameObject& player, int fallingPlatforms);
};

}  // namespace icetag
