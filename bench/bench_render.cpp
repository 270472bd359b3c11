// Frame cost of drawing a busy knock-out moment in the window under whatever GL the display
// offers (Mesa's llvmpipe under Xvfb): an arena, 20 dressed characters with blob shadows and
// footprints, three ice boxes shattering into 512 pieces each, confetti, the HUD and the
// off-screen indicators, at 1280 x 720. Reports draw calls (budget: 150), instances and the
// frame time against the 16.7 ms of a 60 fps frame, without and with 4x multisampling (the
// window's default on hardware; dropped on a software rasteriser). Needs DISPLAY; skipped
// without one.
//
//   Xvfb :99 -screen 0 1280x720x24 &
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 build/bench/icetag_bench --benchmark_filter=Render
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenIndicatorTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/window/WindowService.h"

namespace icetag {
namespace {

// Builds a fixed scene once and then times how long the engine takes to step and draw it. The
// benchmark function asks buildScene for an engine that owns its window service, then the build
// helpers fill that engine with objects, most of them made through part. After some untimed frames
// the loop runs one engine frame per iteration and waits for GL to finish. The figures are read
// through a window pointer that is valid only while the engine lives, so the engine has to outlast
// the counters.
constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;

// With a null parent the local position and scale act as world values; otherwise they follow the
// parent. The reference lets a caller adjust the object after it is made, as buildCharacter does
// for the shadow and the gloss.
GameObject& part(Engine& e, GameObject* parent, MeshKind kind, Vec3 local, Vec3 scale, Color c) {
    GameObject& o = e.CreateObject("part", parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalScale(scale);
    o.addComponent<MeshRenderer>(kind, c);
    return o;
}

void buildArena(Engine& e) {
    // Centred at -0.5 with a height of 1, the floor has its top at y = 0, the height at which
    // characters and footprints are placed.
    part(e, nullptr, MeshKind::Cube, {0, -0.5f, 0}, {40, 1, 40}, {0.45f, 0.78f, 0.42f, 1});
    for (int i = 0; i < 4; ++i) {
        // Quarter turns put the walls on the four sides. Even ones sit at x = 20 or -20 and are
        // long in z, odd ones sit at z = 20 or -20 and are long in x, hence the swapped scales.
        const float a = static_cast<float>(i) * 1.5708f;
        part(e, nullptr, MeshKind::Cube, {20 * std::cos(a), 1, 20 * std::sin(a)},
             i % 2 == 0 ? Vec3{1, 2, 40} : Vec3{40, 2, 1}, {0.95f, 0.55f, 0.25f, 1});
    }
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows, centred on the origin. For i = 7, x is 3 * 9 - 13.5 = 13.5
        // and z is 1 * 10 - 10 = 0. The integer division picks the row, so it must happen before
        // the cast.
        const float x = static_cast<float>(i % 4) * 9 - 13.5f,
                    z = static_cast<float>(i / 4) * 10 - 10;
        const MeshKind kind = i % 3 == 0   ? MeshKind::Ramp
                              : i % 3 == 1 ? MeshKind::Cylinder
                                           : MeshKind::RoundedBox;
        part(e, nullptr, kind, {x, 1, z}, {2.5f, 2, 2.5f},
             {0.3f + 0.05f * static_cast<float>(i), 0.5f, 0.95f, 1});
    }
}

void buildCharacter(Engine& e, int index) {
    // 0.314 radians is a twentieth of a full turn, so twenty characters spread evenly over a
    // circle of radius 12.
    const float a = static_cast<float>(index) * 0.314f;
    GameObject& root = e.CreateObject("AI");
    root.transform().setPosition({12 * std::cos(a), 0, 12 * std::sin(a)});
    root.transform().setRotation(Quat::euler(0, static_cast<float>(index) * 40, 0));
    // The colour varies with the index and stays within 0 to 1 for the twenty used: index 19 gives
    // red 0.97 and blue 0.43. Indexes above 20 would push red past 1.
    const Color skin{0.4f + 0.03f * static_cast<float>(index), 0.55f,
                     1 - 0.03f * static_cast<float>(index), 1};
    GameObject& body =
        part(e, &root, MeshKind::RoundedBody, {0, 0.9f, 0}, {1.2f, 1.8f, 1.1f}, skin);
    body.getComponent<MeshRenderer>()->castsBlobShadow = true;
    for (float side : {-1.0f, 1.0f}) {
        part(e, &root, MeshKind::Sphere, {0.24f * side, 1.35f, 0.5f}, {0.3f, 0.36f, 0.2f},
             Color::white());
        part(e, &root, MeshKind::Sphere, {0.24f * side, 1.35f, 0.58f}, {0.14f, 0.18f, 0.1f},
             {0.05f, 0.05f, 0.1f, 1});
        part(e, &root, MeshKind::Sphere, {0.72f * side, 0.8f, 0.1f}, {0.35f, 0.35f, 0.35f},
             {1, 1, 1, 1});
    }
    part(e, &root, MeshKind::Hemisphere, {0, 1.05f, 0.52f}, {0.4f, 0.2f, 0.1f},
         {0.8f, 0.2f, 0.25f, 1});
    part(e, &root, MeshKind::Cone, {0, 2.05f, 0}, {0.7f, 0.6f, 0.7f}, {1, 0.85f, 0.2f, 1});
    // Every fourth character, five of the twenty, is encased in a cube with alpha 0.45, so the
    // frame also contains translucent surfaces.
    if (index % 4 == 0) {
        GameObject& ice =
            part(e, &root, MeshKind::Cube, {0, 1, 0}, {1.7f, 2.3f, 1.7f}, {0.6f, 0.9f, 1, 0.45f});
        ice.getComponent<MeshRenderer>()->material.gloss = 0.9f;
    }
    GameObject& marker = e.CreateObject("indicator", &root);
    marker.addComponent<OffscreenIndicatorTarget>();
    for (int f = 0; f < 2; ++f) {
        GameObject& print = e.CreateObject("footprint");
        // Footprints have no parent, so the offset is along world axes and ignores the character's
        // rotation.
        print.transform().setPosition(root.transform().position() +
                                      Vec3{0.2f * static_cast<float>(f), 0, -0.8f});
        print.addComponent<Decal>();
    }
}

void buildShatters(Engine& e) {
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < 512; ++i) {
            // The index unfolds into an 8 x 8 x 8 block, with 0.22 spacing for cubes of 0.2. Piece
            // 100 has steps 4, 4 and 1, which is 0.88, 0.88 and 0.22 from the block's corner. The
            // blocks start at x = -6, 0 and 6.
            const Vec3 p{-6.0f + 6 * static_cast<float>(s) + static_cast<float>(i % 8) * 0.22f,
                         1 + static_cast<float>(i / 8 % 8) * 0.22f,
                         static_cast<float>(i / 64) * 0.22f};
            GameObject& piece =
                part(e, nullptr, MeshKind::Cube, p, Vec3::one() * 0.2f, {0.7f, 0.92f, 1, 1});
            piece.transform().setRotation(
                Quat::euler(static_cast<float>(i) * 13, static_cast<float>(i) * 7, 0));
        }
    }
    auto& confetti = e.CreateObject("confetii").addComponent<ParticleSystem>();
    confetti.transform().setPosition({0, 6, 0});
    confetti.particleMesh = MeshKind::Quad;
    confetti.pieceAspect = {1, 0.6f};
    confetti.burstCount = 0;
    // Emission is continuous with no burst. At 300 a second and a fixed life of 3 s, about 900
    // pieces at most are alive at once.
    confetti.ratePerSecond = 300;
    confetti.lifetimeMin = confetti.lifetimeMax = 3;
    confetti.spreadDegrees = 70;
    confetti.gravity = 0.3f;
    confetti.drag = 1.5f;
    confetti.colours = {
        {1, 0.3f, 0.35f, 1}, {0.3f, 0.65f, 1, 1}, {1, 0.9f, 0.2f, 1}, {0.5f, 1, 0.5f, 1}};
}

void buildHud(Engine& e) {
    GameObject& canvas = e.CreateObject("mainCanvas");
    canvas.addComponent<Canvas>();
    auto& label = e.CreateObject("populatingText", &canvas).addComponent<Text>();
    label.rect = RectLayout::anchored({0.5f, 1}, {0, -40}, {1400, 140});
    label.fontSize = 90;
    label.bold = true;
    label.setText("STAGE 1   12 / 20 QUALIFIED");
    auto& stick = e.CreateObject("joystick", &canvas).addComponent<Joystick>();
    stick.rect = RectLayout::anchored({0, 0}, {120, 120}, {320, 320});
    auto& attack = e.CreateObject("attack_button", &canvas).addComponent<Button>();
    attack.rect = RectLayout::anchored({1, 0}, {-140, 120}, {260, 140});
    attack.color = {1, 0.5f, 0.15f, 1};
    attack.label = "THROW";
}

// Hands the window back through the reference parameter; the engine owns it, so the caller must
// not delete it. A failure while building leaves as an exception, which the benchmark turns into a
// skip.
std::unique_ptr<Engine> buildScene(WindowService*& window, int msaaSamples) {
    auto engine = std::make_unique<Engine>(1);
    Engine& e = *engine;
    WindowConfig config;
    // With vsync on, the swap could wait for the display and the measured time would include that
    // wait.
    config.vsync = false;
    config.msaaSamples = msaaSamples;
    // Keeps the 4x case multisampled on a software rasteriser too, so that the two cases differ
    // there.
    config.multisampleInSoftware = true;
    window = &e.provide(std::make_unique<WindowService>(e, config));
    Engine::BuildScope scope(e);
    GameObject& cam = e.CreateObject("main_cam");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 16, -24});
    cam.transform().LookAt({0, 0, 2});
    buildArena(e);
    for (int i = 0; i < 20; ++i) buildCharacter(e, i);
    buildShatters(e);
    buildHud(e);
    return engine;
}

// The library may call this several times while it settles on an iteration count, and each call
// builds a new engine and window.
void BM_RenderThreeShattersFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY: start Xvfb and set DISPLAY");
        return;
    }
    WindowService* window = nullptr;
    std::unique_ptr<Engine> engine;
    try {
        engine = buildScene(window, static_cast<int>(state.range(0)));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    // Thirty frames are half a second of game time, and they also keep first-frame work out of the
    // timing.
    for (int i = 0; i < 30; ++i) engine->runFrame(kFrame);  // let the confetti fill the air
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine->runFrame(kFrame);
        // GL calls may return before the drawing is done. Waiting here charges each frame's work
        // to its own iteration.
        glFinish();
    }
    // Mean wall time per iteration from a separate clock, so it can be set against the budget. The
    // floor of 1 guards the division.
    const double frameMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const DrawStats& stats = window->lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["peak_draw_calls"] = window->peakDrawCalls();
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
    state.counters["msaa"] = window->window().samples();
    state.counters["width"] = window->screenSize().x;
    state.counters["height"] = window->screenSize().y;
    state.counters["frame_ms"] = frameMs;
    // Above 1 the frame misses 60 fps: 25 ms gives 1.5.
    state.counters["budget_share"] = frameMs / kBudgetMs;
    // Taken after the clock is read, so saving the image does not count towards the frame time.
    if (const char* shot = std::getenv("ICETAG_BENCH_SCREENSHOT")) window->saveScreenshot(shot);
}
// Each Arg becomes range(0), the requested sample count. Real time is used because drawing may run
// on other threads or the GPU, which the main thread's CPU time would miss.
BENCHMARK(BM_RenderThreeShattersFrame)
    ->ArgName("msaa")
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
}  // namespace icetag
