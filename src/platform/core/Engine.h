#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/core/EngineService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/ScreenInsets.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/trace/Trace.h"

namespace icetag {

// A template copied into the scene: a function that builds the object tree and returns its root.
using Prefab = std::function<GameObject&(Engine&)>;
// Builds a scene's objects into the engine.
using SceneBuilder = std::function<void(Engine&)>;

// The engine: owns the scene objects, the clocks, the random source, input, the trace and the
// services, and runs one frame at a time in a fixed order (docs/architecture.md).
class Engine {
  public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // Destroyed at the end of this frame (handles test false from then on).
    void Destroy(GameObject& object, double delaySeconds = 0);
    void Destroy(Component& component);
    // Destroyed now: handles test false at once; memory is reclaimed at the end of the frame.
    void DestroyImmediate(GameObject& object);
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // Answered from a per-type list of candidates the engine keeps up to date as components
    // come and go, so a per-frame lookup costs what the matches cost, not a walk over every
    // object.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c :
             candidatesOf(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; })) {
            if (c->destroyed_) continue;
            const GameObject& o = c->gameObject();
            if (o.removed_ || o.destroyPending_) continue;
            if (includeInactive || o.activeInHierarchy()) out.push_back(dynamic_cast<T*>(c));
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    size_t objectCount() const;

    // While building a scene or a prefab, creation calls are held back and made, in creation
    // order, when the outermost build ends.
    class BuildScope {
      public:
        explicit BuildScope(Engine& e);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Engine& engine_;
    };

    // Scenes by build index.
    void registerScene(int index, SceneBuilder builder);
    bool hasScene(int index) const { return scenes_.count(index) > 0; }
    // Replaces the scene at step 7 of this frame.
    void LoadScene(int index);
    // Replaces the scene at step 7 of the next frame; the current scene runs on until then.
    void LoadSceneAsync(int index);
    // Builds a scene at once, outside any frame (start-up and tests).
    void BootScene(int index);
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    int currentScene() const { return currentScene_; }

    // One simulation step: the whole order, with `delta` seconds of unscaled time (the game
    // always steps by FixedStepClock::kStepSeconds; tests may take other steps).
    void runStep(double delta);
    // A displayed frame, after the steps it needed: the window draws it.
    void presentFrame();
    // One step, drawn: a display that shows every step.
    void runFrame(double delta);
    // Called in step 1 after the input state is aged (the script runner feeds input here).
    void setInputFeeder(std::function<void(Input&)> feeder) { inputFeeder_ = std::move(feeder); }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // The seed the run's random source started from.
    uint64_t seed() const { return seed_; }
    Input& input() { return input_; }
    Trace& trace() { return trace_; }
    DebugLog& debugLog() { return log_; }
    // The strip at the top of the screen that the game keeps clear, for the whole run.
    ScreenInsets& screenInsets() { return screenInsets_; }
    const ScreenInsets& screenInsets() const { return screenInsets_; }
    Scheduler& scheduler() { return scheduler_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Services: created on first use when constructible from Engine&, else provided.
    template <class T>
    T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*it->second);
        if constexpr (std::is_constructible_v<T, Engine&>) {
            return provide<T>(std::make_unique<T>(*this));
        } else {
            throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
        }
    }
    template <class T>
    T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& provide(std::unique_ptr<T> s) {
        if (services_.count(typeid(T)))
            throw std::logic_error(std::string("service provided twice: ") + typeid(T).name());
        T& ref = *s;
        serviceOrder_.push_back(s.get());
        services_[typeid(T)] = s.get();
        ownedServices_.push_back(std::move(s));
        sortServices();
        return ref;
    }

    // Grows whenever a component is added or removed or an object changes parent, so that
    // answers derived from which components an object tree holds can be cached.
    uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange() { ++structureVersion_; }

    // Component bookkeeping (used by GameObject and Component).
    void onAttached(Component& c);
    // The object's name or tag changed (from the old ones given): the lookups follow.
    void onRenamed(GameObject& o, const std::string& oldName, const std::string& oldTag);
    void refreshActivation(GameObject& root);
    void refreshComponent(Component& c);

  private:
    struct TypeCandidates {
        bool (*matches)(Component*) = nullptr;
        // Object then component order; destroyed ones stay until they are freed.
        std::vector<Component*> components;
    };
    // Which candidate lists a component kind belongs to, worked out once per kind.
    struct KindLists {
        size_t checked = 0;  // candidate lists looked at so far, in creation order
        std::vector<TypeCandidates*> lists;
    };

    void awakeAndEnable(Component& c);
    void destroyNow(GameObject& object);
    void finishDestruction();
    // Notes which lists hold a component about to be freed (`touched` gets its type lists).
    void forgetComponent(Component& c, std::vector<TypeCandidates*>& touched);
    void freeObject(GameObject& object);
    void compactObjects();
    void completeSceneLoad();
    void sortServices();
    void queueStart(Component& c);
    void runStarts();
    // Every component of a type (destroyed or inactive ones included until freed), in object
    // then component order.
    const std::vector<Component*>& candidatesOf(std::type_index type,
                                                bool (*matches)(Component*)) const;
    const std::vector<TypeCandidates*>& listsOf(Component& c) const;

    Trace trace_;
    Time time_{trace_};
    uint64_t seed_;
    Random random_;
    Input input_;
    DebugLog log_;
    ScreenInsets screenInsets_;
    Scheduler scheduler_{time_};

    // In creation order; a freed object leaves an empty slot until the list is compacted.
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t emptySlots_ = 0;
    uint64_t objectSerial_ = 0;
    uint64_t componentSerial_ = 0;
    std::vector<Component*> heldBack_;
    // Live and not started yet: the start pass looks at these only.
    std::vector<Component*> startDue_;
    std::vector<Component*> ticking_;  // creation order, those with per-frame calls
    // Destruction carried out and not yet freed, and objects with destroyed components.
    std::vector<GameObject*> destroyQueue_;
    std::vector<GameObject*> removedObjects_;
    std::vector<GameObject*> pruneOwners_;
    int buildDepth_ = 0;
    uint64_t structureVersion_ = 0;
    // Node-based, so the lists' addresses stay put as types are added.
    mutable std::map<std::type_index, TypeCandidates> candidates_;
    mutable std::vector<TypeCandidates*> candidateOrder_;
    mutable std::unordered_map<std::type_index, KindLists> kindLists_;
    // Objects by name and by tag, in creation order, removed ones included until freed.
    std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    // A heap on the due time: a frame looks only at the destructions that fall due.
    std::vector<DelayedDestroy> delayedDestroys_;
    bool destructionPending_ = false;

    std::map<int, SceneBuilder> scenes_;
    std::optional<int> pendingScene_;
    int64_t pendingSceneFrame_ = 0;
    int currentScene_ = -1;

    std::map<std::type_index, EngineService*> services_;
    // In the order provided; destroyed in reverse, so a service outlives those made after it.
    std::vector<std::unique_ptr<EngineService>> ownedServices_;
    std::vector<EngineService*> serviceOrder_;
    std::function<void(Input&)> inputFeeder_;
    bool quitRequested_ = false;
};

}  // namespace icetag
