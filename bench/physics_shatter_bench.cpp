// Frame cost of the heaviest physics load: 20 characters walking on the navigation mesh while
// one, three or six ice boxes shatter into 512 pieces each, as in a knock-out stage. The boxes
// break through the game's own shatter (`Explode`: one object per shatter moving and drawing
// its pieces, about half of them flung, all gone 2 s later). For comparison, the `AsBodies`
// runs make every piece an object of its own with a renderer, a box collider and, for about
// half, a Bullet body flung by an explosion force. Reports the median, 99th percentile and
// worst frame as a share of the 16.7 ms budget of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "combat/Explode.h"
#include "platform/core/Engine.h"
#include "platform/core/HeapReserve.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kPieceLayer = 9;
constexpr int kCubesPerAxis = 8;

TriangleMesh smallArena() {
    TriangleMesh m;
    m.addQuad({-15, 0, -15}, {-15, 0, 15}, {15, 0, 15}, {15, 0, -15});
    for (float x : {-15.5f, 15.5f}) m.addBox({x, 1, 0}, {1, 2, 32});
    for (float z : {-15.5f, 15.5f}) m.addBox({0, 1, z}, {32, 2, 1});
    m.addBox({-5, 1, 3}, {6, 2, 1});
    m.addBox({6, 1, -4}, {1, 2, 7});
    return m;
}

// Picks a new random spot on the floor whenever its agent gets near the last one.
class Wanderer : public Component {
  public:
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (!agent || (agent->hasPath() && agent->remainingDistance() > 0.5f)) return;
        Random& r = engine().random();
        agent->SetDestination({r.Range(-13.f, 13.f), 0, r.Range(-13.f, 13.f)});
    }
};

// The arena's walkable geometry as one triangle mesh collider, or its floor as a box.
enum class Floor { Mesh, Box };

// Where the ice boxes stand, and their size.
const Vec3 kBoxPlaces[] = {{0, 1, 0}, {9, 1, 9}, {-9, 1, -8}, {9, 1, -9}, {-9, 1, 8}, {0, 1, 10}};
const Vec3 kBoxScale{1.2f, 2.0f, 1.2f};

// Ice boxes that shatter on a given frame, through the game's shatter or with a body per piece.
class IceBoxes : public Component {
  public:
    int64_t shatterFrame = -1;
    int count = 0;
    bool asBodies = false;
    bool piecesCollideWithEachOther = false;
    bool tunePieces = true;

    void Start() override {
        if (asBodies) return;
        for (int s = 0; s < count; ++s) {
            GameObject& box = engine().CreateObject("ice box");
            box.transform().setPosition(kBoxPlaces[s]);
            box.transform().setLocalScale(kBoxScale);
            box.addComponent<MeshRenderer>(MeshKind::Cube, Color{0.6f, 0.9f, 1, 0.5f});
            boxes_.emplace_back(box.addComponent<Explode>());
        }
    }

    void Update() override {
        if (engine().time().frameCount() != shatterFrame) return;
        if (!asBodies) {
            for (const Ref<Explode>& box : boxes_) box->Main();
            return;
        }
        PhysicsWorld& physics = engine().service<PhysicsWorld>();
        // The set-up the shatter makes before its first pieces: pieces ignore each other, their
        // renderers (and the floor's) hear no contacts, and pieces settle with a lighter
        // solver and sleep soon after they come to rest.
        physics.setLayerCollision(kPieceLayer, kPieceLayer, piecesCollideWithEachOther);
        physics.addNonListenerType<MeshRenderer>();
        if (tunePieces) {
            physics.setLayerSolverIterations(kPieceLayer, 4);
            physics.setLayerSleepDelay(kPieceLayer, 0.25);
        }
        for (int s = 0; s < count; ++s) shatter(kBoxPlaces[s], kBoxScale);
    }

  private:
    std::vector<Ref<Explode>> boxes_;

    void shatter(const Vec3& center, const Vec3& boxScale) {
        const Vec3 piece = boxScale / static_cast<float>(kCubesPerAxis);
        for (int x = 0; x < kCubesPerAxis; ++x)
            for (int y = 0; y < kCubesPerAxis; ++y)
                for (int z = 0; z < kCubesPerAxis; ++z) {
                    GameObject& cube = engine().CreateObject("piece");
                    cube.setLayer(kPieceLayer);
                    cube.transform().setLocalScale(piece);
                    cube.transform().setPosition(center - boxScale * 0.5f + piece * 0.5f +
                                                 scale(Vec3(x, y, z), piece));
                    cube.addComponent<MeshRenderer>().mesh = MeshKind::Cube;
                    cube.addComponent<BoxCollider>();
                    if (engine().random().Range(0, 2) == 0)
                        cube.addComponent<Rigidbody>().AddExplosionForce(300, center, 2, 0,
                                                                         ForceMode::Force);
                    engine().Destroy(cube, 2.0);
                }
    }
};

void buildScene(Engine& engine, Floor floor) {
    auto arena = std::make_shared<TriangleMesh>(smallArena());
    if (floor == Floor::Box) {
        GameObject& f = engine.CreateObject("floor");
        f.transform().setPosition({0, -0.5f, 0});
        f.transform().setLocalScale({30, 1, 30});
        f.addComponent<MeshRenderer>().mesh = MeshKind::Cube;
        f.addComponent<BoxCollider>();
    } else {
        engine.CreateObject("arena").addComponent<MeshCollider>().setMesh(arena);
    }
    engine.service<NavigationWorld>().setNavMesh(NavMeshBuilder::build(*arena, NavMeshSettings{}));
    for (int i = 0; i < 20; ++i) {
        GameObject& c = engine.CreateObject("character");
        c.setTag("AI");
        c.transform().setPosition({-12.0f + (i % 5) * 6, 0, -12.0f + (i / 5) * 6});
        auto& capsule = c.addComponent<CapsuleCollider>();
        capsule.setCenter({0, 1, 0});
        capsule.setRadius(0.4f);
        auto& rb = c.addComponent<Rigidbody>();
        rb.setIsKinematic(true);
        rb.setFreezeRotation(true);
        c.addComponent<NavMeshAgent>();
        c.addComponent<Wanderer>();
    }
}

struct FrameStats {
    double medianMs = 0, p99Ms = 0, worstMs = 0;
};

FrameStats stats(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    };
    return {at(0.5), at(0.99), ms.back()};
}

// Runs 1 s of walking, then the shatters, then 3 s more (the pieces live 2 s); times every
// frame from the shatter on. The first run in the process also pays for memory the process
// never had (page faults); later runs reuse freed memory, as the game does after its first
// shatter. Both worst frames are reported as well.
struct Options {
    bool asBodies = false;
    bool piecesCollideWithEachOther = false;
    bool tunePieces = true;
};

void runScenario(benchmark::State& state, int shatters, Floor floor, Options options = {}) {
    // As the game does at start-up.
    static const bool heapReserved = (reserveHeap(kGameHeapReserve), true);
    (void)heapReserved;
    std::vector<double> frames;
    double worstFirstRun = 0, worstLaterRuns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine engine(7);
        buildScene(engine, floor);
        auto& boxes = engine.CreateObject("ice boxes").addComponent<IceBoxes>();
        boxes.count = shatters;
        boxes.asBodies = options.asBodies;
        boxes.piecesCollideWithEachOther = options.piecesCollideWithEachOther;
        boxes.tunePieces = options.tunePieces;
        for (int i = 0; i < 60; ++i) engine.runFrame(kFrame);
        boxes.shatterFrame = engine.time().frameCount();
        state.ResumeTiming();
        for (int f = 0; f < 180; ++f) {
            const auto start = std::chrono::steady_clock::now();
            engine.runFrame(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const double worst = *std::max_element(frames.end() - 180, frames.end());
        double& slot = frames.size() == 180 ? worstFirstRun : worstLaterRuns;
        slot = std::max(slot, worst);
    }
    // PHYSICS_BENCH_FRAMES=1 lists every frame's milliseconds on stderr.
    if (std::getenv("PHYSICS_BENCH_FRAMES"))
        for (size_t i = 0; i < frames.size(); ++i)
            std::fprintf(stderr, "%zu %.3f\n", i % 180, frames[i]);
    const FrameStats s = stats(frames);
    state.counters["median_pct"] = 100 * s.medianMs / kBudgetMs;
    state.counters["p99_pct"] = 100 * s.p99Ms / kBudgetMs;
    state.counters["worst_pct"] = 100 * s.worstMs / kBudgetMs;
    state.counters["worst_ms"] = s.worstMs;
    state.counters["worst_first_run_ms"] = worstFirstRun;
    state.counters["worst_later_runs_ms"] = worstLaterRuns;
}

void BM_PhysicsWalkingAgentsOnly(benchmark::State& state) { runScenario(state, 0, Floor::Mesh); }
void BM_PhysicsOneShatter(benchmark::State& state) { runScenario(state, 1, Floor::Mesh); }
void BM_PhysicsThreeShatters(benchmark::State& state) { runScenario(state, 3, Floor::Mesh); }
void BM_PhysicsOneShatterBoxFloor(benchmark::State& state) { runScenario(state, 1, Floor::Box); }
void BM_PhysicsThreeShattersBoxFloor(benchmark::State& state) { runScenario(state, 3, Floor::Box); }
void BM_PhysicsSixShattersBoxFloor(benchmark::State& state) { runScenario(state, 6, Floor::Box); }
// For comparison: every piece an object and, for half of them, a Bullet body; with the piece
// layer's lighter solver and sleep delay or without, and with pieces touching each other.
void BM_PhysicsThreeShattersBoxFloorAsBodies(benchmark::State& state) {
    runScenario(state, 3, Floor::Box, {.asBodies = true});
}
void BM_PhysicsSixShattersBoxFloorAsBodies(benchmark::State& state) {
    runScenario(state, 6, Floor::Box, {.asBodies = true});
}
void BM_PhysicsThreeShattersBoxFloorAsBodiesUntuned(benchmark::State& state) {
    runScenario(state, 3, Floor::Box, {.asBodies = true, .tunePieces = false});
}
void BM_PhysicsThreeShattersAsBodiesSelfColliding(benchmark::State& state) {
    runScenario(state, 3, Floor::Mesh, {.asBodies = true, .piecesCollideWithEachOther = true});
}

BENCHMARK(BM_PhysicsWalkingAgentsOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOneShatter)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsThreeShatters)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsOneShatterBoxFloor)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsThreeShattersBoxFloor)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsSixShattersBoxFloor)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsThreeShattersBoxFloorAsBodies)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsSixShattersBoxFloorAsBodies)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsThreeShattersBoxFloorAsBodiesUntuned)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsThreeShattersAsBodiesSelfColliding)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace icetag

// The bench binary gathers every bench/*.cpp; this main stands in only while no other file
// provides one (a strong definition elsewhere wins at link time).
__attribute__((weak)) int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
