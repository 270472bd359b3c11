#pragma once

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace icetag::testing {

// The renderer tests' small scene: a camera looking down at a pink ball standing `ballX` to
// the side on a wide green floor.
inline void BuildBallOnFloor(Engine& e, float ballX = 0) {
    GameObject& camera = e.CreateObject("main_cam");
    camera.addComponent<Camera>();
    camera.transform().setPosition({0, 3, -6});
    camera.transform().LookAt({0, 1, 0});
    GameObject& floor = e.CreateObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.transform().setLocalScale({20, 1, 20});
    floor.addComponent<MeshRenderer>(MeshKind::Cube, Color{0.45f, 0.8f, 0.4f, 1});
    GameObject& ball = e.CreateObject("ball");
    ball.transform().setPosition({ballX, 1, 0});
    ball.transform().setLocalScale({2, 2, 2});
    ball.addComponent<MeshRenderer>(MeshKind::Sphere, Color{0.9f, 0.3f, 0.5f, 1});
}

}  // namespace icetag::testing
