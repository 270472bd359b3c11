#include "scenes/SplashSceneBuilder.h"

#include "layouts/UiKit.h"
#include "meta/Quit.h"
#include "meta/Splash.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneAtmosphere.h"
#include "platform/ui/Canvas.h"
#include "scenes/SceneKit.h"

namespace icetag {

void SplashSceneBuilder::Build(Engine& engine) {
    GameObject& camera = MakeObject(engine, "splash_camera", nullptr, {{0, 1.6f, -7}});
    // The direction is target minus eye, (0, -0.5, 7), so the camera tilts down by about four
    // degrees.
    camera.transform().setRotation(Quat::lookRotation(Vec3{0, 1.1f, 0} - Vec3{0, 1.6f, -7}));
    camera.addComponent<Camera>().fieldOfView = 50;
    GameObject& world = MakeObject(engine, "splash_world", nullptr);
    SceneLighting light;
    light.clearColour = {0.33f, 0.6f, 0.95f, 1};
    light.fogColour = {0.5f, 0.72f, 0.98f, 1};
    world.addComponent<SceneAtmosphere>().lighting = light;
    MakeMesh(engine, "snow", &world, MeshKind::Cylinder, Color{0.93f, 0.96f, 1, 1}, {0, -0.25f, 0},
             {14, 0.5f, 14});
    const Color balls[3] = {{0.95f, 0.98f, 1, 1}, {0.55f, 0.85f, 1, 1}, {0.85f, 0.93f, 1, 1}};
    // The balls stand at x = -2.2, 0 and 2.2; k % 2 lifts only the middle one, to y = 0.75 against
    // 0.5.
    for (int k = 0; k < 3; ++k)
        MakeMesh(
            engine, "snowball", &world, MeshKind::Sphere, balls[k],
            {-2.2f + 2.2f * static_cast<float>(k), 0.5f + 0.25f * static_cast<float>(k % 2), 1.5f},
            {1.0f, 1.0f, 1.0f});

    auto& canvas = engine.CreateObject("splash_canvas").addComponent<Canvas>();
    GameObject& ui = canvas.gameObject();
    MakeText(engine, "title_text", ui, RectLayout::anchored({0.5f, 0.66f}, {0, 0}, {1400, 220}),
             "ICE TAG", 200);
    MakeImage(engine, "snowflake", ui, RectLayout::anchored({0.5f, 0.42f}, {0, 0}, {140, 140}),
              UiStyle::Ice, "snowflake");
    MakeText(engine, "loading_text", ui, RectLayout::anchored({0.5f, 0.16f}, {0, 0}, {900, 80}),
             "LOADING...", 48, UiStyle::Ice);

    GameObject& director = engine.CreateObject("Splash");
    director.addComponent<Splash>();
    director.addComponent<Quit>();
}

}  // namespace icetag
