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
    // The home screen's spot, the middle of the podium the character stands on.
    static constexpr Vec3 kHomePosition{-84.28f, 0, 0};
    // The podium is wide enough for the shop spot too (its size along x and z).
    static constexpr Vec2 kPodiumSize{5.0f, 3.2f};
    // Where the character stands in the shop: on the podium's left, clear of the shop panel;
    // on the home spot's line, since going home moves the character along x only.
    static constexpr Vec3 kModeSelectionPosition{-85.55f, 0, 0};
    // Where the character stands on the results screen: behind the menu camera, on a podium in
    // the sky, so that nothing but the podium stands between the results camera and its UI.
    static constexpr Vec3 kVictoryPosition{-84.28f, 0.5f, -40};

    Ref<GameObject> mainEnv;
    Ref<GameObject> resultsStage;
    // The gold step of a win and the snow step of a loss, one shown at a time.
    Ref<GameObject> winnerStep;
    Ref<GameObject> plainStep;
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
