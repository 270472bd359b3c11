/*
 * Exercises per-layer settings, the tracking of contact pairs and the sharing of shapes. Each test
 * makes a fresh Engine, sets the world's rules, builds boxes with the scene helpers, runs
 * simulated time and then reads heights, sleep states, query results or logged events. Many tests
 * carry a control beside the object of interest, such as a crate on the default layer or a second
 * box of equal size, so that a setting which leaks to others shows up as well as one that has no
 * effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {
namespace {

using test::EventLog;
using test::runSeconds;

// setLayer and the world's layer settings take this index itself, while queries take a mask, so
// they need layerBit(kPieces).
constexpr int kPieces = 9;

// One unit thick and centred at -0.5, which puts its top at y = 0. A unit box at rest therefore
// has its centre at 0.5.
GameObject& makeBoxFloor(Engine& engine) {
    GameObject& floor = test::makeBox(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    return floor;
}

GameObject& makePiece(Engine& engine, const std::string& name, const Vec3& at, bool withBody) {
    GameObject& piece = test::makeBox(engine, name, at, Vec3::one(), withBody);
    // The collider and body already exist at this point, so the world has to carry the layer
    // change over to them.
    piece.setLayer(kPieces);
    return piece;
}

float heightOf(const GameObject& o) { return o.transform().position().y; }

// Pieces on a layer that ignores itself are kept apart from each other by the broadphase;
// they must still meet everything else, in the simulation and in queries.
TEST(PieceLayer, PiecesMeetTheWorldButNotEachOther) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    world.setLayerCollision(kPieces, kPieces, false);
    makeBoxFloor(engine);
    GameObject& lower = makePiece(engine, "lower", {0, 0.5f, 0}, true);
    // Starts inside the lower piece, its bottom at 0.7 and the other's top at 1.0. If the pair
    // collided it would be pushed out or stay on top, and not settle at 0.5.
    GameObject& upper = makePiece(engine, "upper", {0, 1.2f, 0}, true);
    GameObject& step = makePiece(engine, "step", {4, 0.5f, 0}, false);  // static
    // On the default layer, so it has to land on the static piece: top at 1.0 plus half a crate
    // gives 1.5.
    GameObject& crate = test::makeBox(engine, "crate", {4, 2.5f, 0}, Vec3::one(), true);
    runSeconds(engine, 2);

    EXPECT_NEAR(heightOf(lower), 0.5f, 0.05f);
    EXPECT_NEAR(heightOf(upper), 0.5f, 0.05f) << "fell through the other piece";
    EXPECT_NEAR(heightOf(crate), 1.5f, 0.05f) << "rests on the static piece";

    // The crate sits on top of the step and would be hit first. The mask lets the ray through to
    // the step's own top at 1.0.
    auto hit = world.Raycast({4, 5, 0}, {0, -1, 0}, INFINITY, layerBit(kPieces));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &step);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    // Both pieces now occupy the same place, and ignoring each other must not hide either from a
    // query. They come back in order of creation.
    auto found = world.OverlapSphere({0, 0.5f, 0}, 0.2f, layerBit(kPieces));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), &lower);
    EXPECT_EQ(&found[1]->gameObject(), &upper);

    // Content may let the layer touch itself again: the pieces then stack.
    world.setLayerCollision(kPieces, kPieces, true);
    // The two overlap completely by now, so the upper one is lifted clear first: its bottom at 1.1
    // is just above the lower one's top at 1.0.
    upper.transform().setPosition({0, 1.6f, 0});
    runSeconds(engine, 1.5);
    EXPECT_NEAR(heightOf(upper), 1.5f, 0.05f);
}

// A shatter's clean-up destroys hundreds of colliders in one frame.
TEST(PieceLayer, ManyDestroyedTogetherAreGoneAtOnceAndSilently) {
    // Runs the same scene with the layer ignoring itself and with it colliding as usual, since the
    // removal has to work either way.
    for (bool piecesIgnoreEachOther : {true, false}) {
        SCOPED_TRACE(piecesIgnoreEachOther ? "separate pieces" : "ordinary layer");
        Engine engine;
        auto& world = engine.service<PhysicsWorld>();
        world.setLayerCollision(kPieces, kPieces, !piecesIgnoreEachOther);
        makeBoxFloor(engine);
        // A platform of static tiles at height 2, with loose pieces resting on it.
        std::vector<Ref<GameObject>> doomed;
        // Seven by seven positions with two objects each, 98 in all. They are held as Ref because
        // a Ref turns false once its object is gone, which a plain pointer could not tell.
        for (int x = -3; x <= 3; ++x)
            for (int z = -3; z <= 3; ++z) {
                doomed.emplace_back(&makePiece(engine, "tile", {x * 1.0f, 2, z * 1.0f}, false));
                doomed.emplace_back(&makePiece(engine, "loose", {x * 1.0f, 3.2f, z * 1.0f}, true));
            }
        GameObject& crate =
            test::makeBox(engine, "crate", {0.3f, 3.5f, 0.3f}, {0.5f, 0.5f, 0.5f}, true);
        auto& log = crate.addComponent<EventLog>();
        runSeconds(engine, 1.5);
        ASSERT_NEAR(heightOf(crate), 2.75f, 0.05f) << "on the tiles";

        // All are destroyed before the next frame runs, so a single frame has to deal with the
        // whole batch.
        for (auto& o : doomed) engine.Destroy(*o);
        engine.runFrame(test::kFrame);
        // Marks the end of the log after that frame. The counts below look only at entries added
        // from here on.
        const size_t seen = log.events.size();
        for (auto& o : doomed) EXPECT_FALSE(o);
        EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, INFINITY, layerBit(kPieces)));
        EXPECT_TRUE(world.OverlapSphere({0, 2, 0}, 3, layerBit(kPieces)).empty());
        runSeconds(engine, 1.5);
        // Half of the 0.5 crate above the floor's top at 0. Getting there also shows that the
        // crate was not left hanging, or asleep, where its support used to be.
        EXPECT_NEAR(heightOf(crate), 0.25f, 0.05f) << "fell to the floor";
        const std::vector<std::string> after(log.events.begin() + seen, log.events.end());
        EXPECT_EQ(std::count(after.begin(), after.end(), "exit:tile"), 0)
            << "a destroyed collider's contact ends without a call";
        EXPECT_EQ(std::count(after.begin(), after.end(), "enter:floor"), 1);
    }
}

TEST(PieceLayer, TunedLayerRestsWithFewerIterationsAndSleepsSooner) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    world.setLayerSolverIterations(kPieces, 2);
    // Set for one layer only. The crate stays on the world's defaults and serves as the control.
    world.setLayerSleepDelay(kPieces, 0.1);
    makeBoxFloor(engine);
    GameObject& piece = makePiece(engine, "piece", {0, 0.6f, 0}, true);
    GameObject& crate = test::makeBox(engine, "crate", {3, 0.6f, 0}, Vec3::one(), true);
    // Chosen between the two delays: long enough for the short drop of 0.1 and a delay of 0.1 s,
    // but under the half second that the crate needs.
    runSeconds(engine, 0.4);
    EXPECT_TRUE(piece.getComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(crate.getComponent<Rigidbody>()->IsSleeping()) << "the world's half second";
    runSeconds(engine, 0.5);
    EXPECT_TRUE(crate.getComponent<Rigidbody>()->IsSleeping());
    // Two solver iterations must still hold the piece up without visible sinking, to the same
    // tolerance as the crate.
    EXPECT_NEAR(heightOf(piece), 0.5f, 0.02f);
    EXPECT_NEAR(heightOf(crate), 0.5f, 0.02f);
}

// Components of no interest to contacts (renderers) are named by content.
TEST(ContactListeners, PairsOfObjectsNobodyHearsAreNotTracked) {
    // Has no contact handlers, yet the world treats it as a possible listener until its type is
    // named.
    class Marker : public Component {};
    for (bool markerIsNamed : {false, true}) {
        SCOPED_TRACE(markerIsNamed ? "named" : "not named");
        Engine engine;
        auto& world = engine.service<PhysicsWorld>();
        if (markerIsNamed) world.addNonListenerType<Marker>();
        makeBoxFloor(engine).addComponent<Marker>();
        test::makeBox(engine, "quiet", {0, 1, 0}, Vec3::one(), true).addComponent<Marker>();
        GameObject& heard = test::makeBox(engine, "heard", {3, 1, 0}, Vec3::one(), true);
        auto& log = heard.addComponent<EventLog>();
        runSeconds(engine, 1);
        // The heard box and the floor always make one pair. The quiet box and the floor carry
        // nothing but Marker, so their pair is added only while Marker may still be a listener.
        EXPECT_EQ(world.contactPairCount(), markerIsNamed ? 1u : 2u);
        EXPECT_EQ(log.count("enter:floor"), 1) << "a listener on one side still hears";
    }
}

// Who hears a contact is remembered between steps; adding a listener, or moving a quiet box
// under a listening parent, must be heard from the next step on.
TEST(ContactListeners, ListenersAddedDuringAContactHearItAtOnce) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    world.addNonListenerType<MeshRenderer>();
    makeBoxFloor(engine).addComponent<MeshRenderer>();
    GameObject& box = test::makeBox(engine, "box", {0, 0.6f, 0}, Vec3::one(), true);
    runSeconds(engine, 0.5);
    // The box is resting on the floor, but no pair is kept because neither side has a listener.
    ASSERT_EQ(world.contactPairCount(), 0u);

    auto& late = box.addComponent<EventLog>();
    runSeconds(engine, 0.2);
    // The touch began before the log was added, so the enter call has to be made for a contact
    // already under way, and once rather than at each step.
    EXPECT_EQ(late.count("enter:floor"), 1) << "resting contact reported once heard";
    // Makes the box quiet again, so that the next part starts from a contact nobody hears.
    engine.Destroy(late);
    runSeconds(engine, 0.2);

    GameObject& parent = engine.CreateObject("parent");
    auto& viaRoot = parent.addComponent<EventLog>();
    // The parent has no collider or body of its own. Whatever its log receives comes through the
    // child placed under it.
    box.transform().setParent(&parent.transform());
    runSeconds(engine, 0.2);
    EXPECT_EQ(viaRoot.count("enter:floor"), 1) << "the new root hears";
}

// Colliders of one size share a Bullet shape; changing one must not change the others.
TEST(ColliderShapes, ResizingOneOfEqualBoxesLeavesTheOthers) {
    Engine engine;
    auto& world = engine.service<PhysicsWorld>();
    GameObject& a = test::makeBox(engine, "a", {0, 0, 0});
    test::makeBox(engine, "b", {5, 0, 0});
    // Queries while both boxes still have equal sizes, so the resize comes after the world has
    // worked with them.
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}));
    a.getComponent<BoxCollider>()->setSize({3, 3, 3});
    auto onA = world.Raycast({0, 5, 0}, {0, -1, 0});
    auto onB = world.Raycast({5, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(onA && onB);
    // Half of the new size 3 for the one box, and half of the untouched size 1 for the other. A
    // resize written into a shared shape would give 1.5 for both.
    EXPECT_NEAR(onA->point.y, 1.5f, 1e-3f);
    EXPECT_NEAR(onB->point.y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace icetag
