/*
 * Pins the order in which the engine calls components, and what destruction, activation and
 * lookups do to them. The order tests attach Recorder components that append each call to a shared
 * log, step whole frames and compare the log with an exact list; clearing the log limits a list to
 * the calls made since. Destruction tests watch objects through Ref handles, and lookup tests
 * change names, tags, activity and components between queries to check that the answers keep up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/FrameRun.h"

namespace icetag {
namespace {

// Records every engine call it gets, prefixed with its name.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    const OperationTable& operations() const override {
        // Entering Ping under its name is what lets Invoke("Ping", 0) find it. The table is
        // static, so it is built once and shared by the Recorders.
        static const OperationTable t = OperationTable().add("Ping", &Recorder::Ping);
        return t;
    }
    void Awake() override { log_.push_back(name_ + ".Awake"); }
    void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
    void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
    void Start() override { log_.push_back(name_ + ".Start"); }
    void Update() override {
        log_.push_back(name_ + ".Update");
        if (onUpdate) {
            // Taken out and cleared before the call, so it runs on one Update only, and a callback
            // that sets onUpdate again isn't overwritten afterwards. A moved-from std::function
            // has an unspecified state, hence the explicit nullptr.
            auto f = std::move(onUpdate);
            onUpdate = nullptr;
            f(*this);
        }
    }
    void LateUpdate() override { log_.push_back(name_ + ".LateUpdate"); }
    void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }
    void Ping() { log_.push_back(name_ + ".Ping"); }
    // Logs once before and once after its wait, so the log shows which frame each half ran in.
    Routine Waiter() {
        log_.push_back(name_ + ".routine-start");
        co_await NextFrame{};
        log_.push_back(name_ + ".routine-resumed");
    }

    std::function<void(Recorder&)> onUpdate;

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

using testing::kFrame;
using testing::RunFrames;

TEST(FrameOrder, CallsFollowTheDocumentedOrder) {
    std::vector<std::string> log;  // outlives the engine, which still calls OnDisable
    Engine engine;
    auto& a = engine.CreateObject("a").addComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();

    // Both are asked for in the first Update. The routine runs up to its co_await in that same
    // frame, while the call with delay 0 waits for the next one; being made first, Ping also comes
    // ahead of the resumed routine.
    a.onUpdate = [&](Recorder& self) {
        self.Invoke("Ping", 0);
        self.StartRoutine(self.Waiter());
    };
    engine.runFrame(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.Start", "a.Update", "a.routine-start", "a.LateUpdate"}));
    log.clear();
    engine.runFrame(kFrame);
    // Delayed call and routine wake in step 5, in the order they became due.
    EXPECT_EQ(
        log, (std::vector<std::string>{"a.Update", "a.Ping", "a.routine-resumed", "a.LateUpdate"}));
}

TEST(FrameOrder, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, which still calls OnDisable
    Engine engine;
    auto& a = engine.CreateObject("a").addComponent<Recorder>(log, "a");
    // b is made while the first frame's updates are running. Two frames then give it a single
    // Update, so it joins the updates on the second.
    a.onUpdate = [&](Recorder&) { engine.CreateObject("b").addComponent<Recorder>(log, "b"); };
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    std::vector<std::string> b;
    for (auto& l : log)
        if (l.rfind("b.", 0) == 0) b.push_back(l);
    EXPECT_EQ(b, (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "b.Update",
                                           "b.LateUpdate"}));
}

TEST(FrameOrder, ActivationFollowsTheParents) {
    std::vector<std::string> log;  // outlives the engine, which still calls OnDisable
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent);
    child.addComponent<Recorder>(log, "c");
    log.clear();

    // Four switches give two calls: the parent going off disables c, the next two leave the child
    // inactive in the hierarchy, and its own switch back on enables c again.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    child.SetActive(false);
    parent.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST(FrameOrder, AwakeWaitsForTheFirstActivation) {
    std::vector<std::string> log;  // outlives the engine, which still calls OnDisable
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    // Switched off before the component is added, so addComponent finds an inactive object and
    // Awake is put off until SetActive(true).
    o.SetActive(false);
    o.addComponent<Recorder>(log, "o");
    EXPECT_TRUE(log.empty());
    o.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

TEST(FrameOrder, PrefabsArePlacedBeforeTheirAwake) {
    Engine engine;
    Vec3 seen;
    struct Probe : Component {
        Vec3* out;
        explicit Probe(Vec3* o) : out(o) {}
        void Awake() override { *out = transform().position(); }
    };
    Prefab prefab = [&](Engine& e) -> GameObject& {
        GameObject& o = e.CreateObject("thing");
        // Added before the object has the position passed to Instantiate. Awake must be held back
        // until the copy is placed, or seen would not be {1, 2, 3}.
        o.addComponent<Probe>(&seen);
        return o;
    };
    GameObject& copy = engine.Instantiate(prefab, {1, 2, 3}, Quat::identity());
    EXPECT_EQ(seen, (Vec3{1, 2, 3}));
    EXPECT_EQ(copy.name(), "thing");
}

TEST(Destruction, HandlesTestFalseAfterDestroy) {
    std::vector<std::string> log;  // outlives the engine, which still calls OnDisable
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    GameObject& child = engine.CreateObject("child", &o);
    auto& rec = child.addComponent<Recorder>(log, "r");
    Ref<GameObject> obj(o);
    Ref<GameObject> childRef(child);
    Ref<Recorder> comp(rec);

    // Only schedules the end: the Ref still tests true until the frame is over. The child and its
    // component go with the object.
    engine.Destroy(o);
    EXPECT_TRUE(obj) << "destruction happens at the end of the frame";
    engine.runFrame(kFrame);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(comp);
    EXPECT_THROW((void)comp->enabled(), std::logic_error);
    EXPECT_EQ(log.back(), "r.OnDestroy");
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Destruction, DelayedDestroyUsesScaledTime) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Ref<GameObject> ref(o);
    engine.Destroy(o, 0.5);
    // 0.5 s is 30 frames at 60 a second. After 29 the object is still there, the 100 frames at
    // time scale 0 add nothing, and one more frame completes the delay.
    RunFrames(engine, 29);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(0);
    RunFrames(engine, 100);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(1);
    engine.runFrame(kFrame);
    EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyImmediateEndsHandlesAtOnce) {
    Engine engine;
    GameObject& o = engine.CreateObject("o");
    Ref<GameObject> ref(o);
    engine.DestroyImmediate(o);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Find("o"), nullptr);
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lookup, FindByTagSeesOnlyActiveObjects) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    a.setTag("AI");
    GameObject& b = engine.CreateObject("b");
    b.setTag("AI");
    engine.CreateObject("c").setTag("Player");
    b.SetActive(false);
    auto found = engine.FindGameObjectsWithTag("AI");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &a);
}

// Lookups are answered from lists the engine keeps: each change made after an earlier lookup
// must show in the next one.
TEST(Lookup, LookupsFollowChangesMadeSinceTheLastOne) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    EXPECT_EQ(engine.Find("a"), &a);
    // The object has a transform, yet a search by that type finds nothing: the search covers
    // components that were added.
    EXPECT_TRUE(engine.FindObjectsOfType<Transform>().empty());

    a.setName("renamed");
    a.setTag("AI");
    GameObject& later = engine.CreateObject("a");
    EXPECT_EQ(engine.Find("a"), &later);
    EXPECT_EQ(engine.Find("renamed"), &a);
    EXPECT_EQ(engine.FindGameObjectsWithTag("AI"), std::vector<GameObject*>{&a});

    struct Marker : Component {
        using Component::Component;
    };
    auto& first = a.addComponent<Marker>();
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), std::vector<Marker*>{&first});
    auto& second = later.addComponent<Marker>();
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &second}));

    // Lists keep creation order whatever order the changes come in.
    GameObject& oldest = engine.CreateObject("c");
    GameObject& newest = engine.CreateObject("a");
    // Three objects are now named "a": later, oldest and newest. Find gives the one created first
    // among the active ones, so later wins until it is switched off, then oldest, though it took
    // the name last.
    oldest.setName("a");
    EXPECT_EQ(engine.Find("a"), &later);
    later.SetActive(false);
    EXPECT_EQ(engine.Find("a"), &oldest);
    later.SetActive(true);
    newest.setTag("AI");
    oldest.setTag("AI");
    EXPECT_EQ(engine.FindGameObjectsWithTag("AI"),
              (std::vector<GameObject*>{&a, &oldest, &newest}));
    // Added after second, yet listed before it: components are ordered by their object's creation
    // first, and by their own only within one object.
    auto& third = a.addComponent<Marker>();
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &third, &second}));

    // Takes first and third with it, so second is the only Marker left.
    engine.Destroy(a);
    engine.runFrame(kFrame);
    EXPECT_EQ(engine.Find("renamed"), nullptr);
    EXPECT_EQ(engine.FindGameObjectsWithTag("AI"), (std::vector<GameObject*>{&oldest, &newest}));
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(), std::vector<Marker*>{&second});
}

// A shatter's worth of objects going at once, some of them taken apart first: the survivors
// are still found, counted and listed in order afterwards, and the freed ones nowhere.
TEST(Lookup, ManyObjectsFreedAtOnceLeaveTheRestFindable) {
    struct Marker : Component {
        using Component::Component;
    };
    Engine engine;
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 300; ++i) {
        GameObject& p = engine.CreateObject("piece");
        p.addComponent<Marker>();
        pieces.push_back(&p);
    }
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 300u);
    GameObject& keep = *pieces[150];
    GameObject& stripped = *pieces[10];
    // Removes just the component; the piece itself stays and can still be found by name.
    engine.Destroy(*stripped.getComponent<Marker>());
    // 298 pieces are given 0.5 s, or 30 frames, and the 40 frames below carry them past it. keep
    // and stripped remain, and stripped, at index 10, is found before keep, at index 150.
    for (GameObject* p : pieces)
        if (p != &keep && p != &stripped) engine.Destroy(*p, 0.5);
    for (int i = 0; i < 40; ++i) engine.runFrame(kFrame);
    EXPECT_EQ(engine.objectCount(), 2u);
    EXPECT_EQ(engine.Find("piece"), &stripped);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(),
              std::vector<Marker*>{keep.getComponent<Marker>()});
    GameObject& added = engine.CreateObject("piece");
    auto& marker = added.addComponent<Marker>();
    stripped.SetActive(false);
    EXPECT_EQ(engine.Find("piece"), &keep);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>(),
              (std::vector<Marker*>{keep.getComponent<Marker>(), &marker}));
}

// The start pass looks only at components that have gone live: one left inactive for many
// frames starts when it is first shown, in creation order with others shown on that frame,
// and one disabled before its first frame starts when it is enabled again.
TEST(FrameOrder, ComponentsStartWhenFirstLiveInCreationOrder) {
    std::vector<std::string> log;
    Engine engine;
    GameObject& early = engine.CreateObject("early");
    early.SetActive(false);
    early.addComponent<Recorder>(log, "early");
    auto& paused = engine.CreateObject("paused").addComponent<Recorder>(log, "paused");
    paused.setEnabled(false);
    RunFrames(engine, 5);
    GameObject& late = engine.CreateObject("late");
    late.addComponent<Recorder>(log, "late");
    // late went live a line earlier, yet early starts first because it was created first.
    early.SetActive(true);
    log.clear();
    engine.runFrame(kFrame);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              (std::vector<std::string>{"early.Start", "late.Start"}));
    paused.setEnabled(true);
    log.clear();
    engine.runFrame(kFrame);
    // Start comes ahead of that frame's updates of the others, and early is not started a second
    // time.
    EXPECT_EQ(log.front(), "paused.Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "early.Start"), 0);
}

// A service that, on its first frame, has services created on first use (as a click handled
// while window events are read can build an arena that needs navigation).
template <int N>
struct LateService : EngineService {
    using EngineService::EngineService;
};
// Creates nine services from inside beginFrame, so the set of services grows while the engine is
// still calling them. Each number N makes a separate type and so a separate service. The counter
// keeps this to the first frame.
struct SpawningService : EngineService {
    using EngineService::EngineService;
    int frames = 0;
    void beginFrame() override {
        if (frames++ > 0) return;
        engine().service<LateService<0>>();
        engine().service<LateService<1>>();
        engine().service<LateService<2>>();
        engine().service<LateService<3>>();
        engine().service<LateService<4>>();
        engine().service<LateService<5>>();
        engine().service<LateService<6>>();
        engine().service<LateService<7>>();
        engine().service<LateService<8>>();
    }
    void endOfFrame() override { engine().service<LateService<9>>(); }
};

TEST(FrameOrder, ServicesCreatedDuringAFrameJoinTheNextOne) {
    Engine engine;
    auto& spawner = engine.service<SpawningService>();
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    // One beginFrame a frame, even though the first added services during the pass.
    EXPECT_EQ(spawner.frames, 2);
    EXPECT_NE(engine.findService<LateService<9>>(), nullptr);
}

}  // namespace
}  // namespace icetag
