#include "platform/core/Engine.h"

#include <algorithm>

namespace icetag {

namespace {
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

Engine::Engine(uint64_t seed) : seed_(seed), random_(seed) {}

Engine::~Engine() {
    // Objects go before services: their components unregister from physics, audio, ...
    for (auto& o : objects_)
        if (!o->removed_ && !o->parent()) destroyNow(*o);
    unstarted_.clear();
    ticking_.clear();
    candidates_.clear();
    byName_.clear();
    byTag_.clear();
    objects_.clear();
    scheduler_.purge();
    serviceOrder_.clear();
    services_.clear();
    while (!ownedServices_.empty()) ownedServices_.pop_back();
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++namingVersion_;
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    BuildScope scope(*this);
    GameObject& root = prefab(*this);
    if (parent) root.transform().setParent(&parent->transform(), false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

Engine::BuildScope::BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Calls made here may build more (a component instantiating in Awake), so drain fully.
    while (!engine_.heldBack_.empty()) {
        std::vector<Component*> batch;
        batch.swap(engine_.heldBack_);
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& r : refs)
            if (Component* c = r.get()) engine_.refreshComponent(*c);
    }
}

void Engine::onAttached(Component& c) {
    ++structureVersion_;
    unstarted_.push_back(&c);
    if (c.frameCalls_) ticking_.push_back(&c);
    if (buildDepth_ > 0) {
        heldBack_.push_back(&c);
        return;
    }
    refreshComponent(c);
}

void Engine::refreshComponent(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> alive(c);
    GameObject& owner = *c.owner_;
    bool active = owner.activeInHierarchy() && !owner.destroyPending_;
    if (active && !c.awoken_) {
        if (buildDepth_ > 0) return;  // held back until the build ends
        c.awoken_ = true;
        c.Awake();
        if (!alive) return;
        active = owner.activeInHierarchy();
    }
    if (!c.awoken_) return;
    bool shouldBeLive = active && c.enabled_;
    if (shouldBeLive && !c.live_) {
        c.live_ = true;
        c.OnEnable();
    } else if (!shouldBeLive && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (alive && !owner.activeInHierarchy()) scheduler_.stopAllOf(c);
}

void Engine::refreshActivation(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) refreshComponent(*c);
}

void Engine::Destroy(GameObject& object, double delaySeconds) {
    if (object.removed_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time() + delaySeconds});
        return;
    }
    object.destroyPending_ = true;
    destructionPending_ = true;
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    // Handled with the objects at step 7; flagged on the owner's component list.
    component.destroyed_ = true;
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    if (component.awoken_) component.OnDestroy();
    scheduler_.stopAllOf(component);
    scheduler_.cancelAllInvokes(component);
    component.endLife();
    destructionPending_ = true;
}

void Engine::DestroyImmediate(GameObject& object) {
    if (object.removed_) return;
    destroyNow(object);
    destructionPending_ = true;
}

void Engine::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->removed_ = true;
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            if (c->live_) {
                c->live_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            scheduler_.stopAllOf(*c);
            scheduler_.cancelAllInvokes(*c);
            c->endLife();
        }
        o->endLife();
    }
    object.transform().detachFromParent();
    ++structureVersion_;
}

void Engine::finishDestruction() {
    ++structureVersion_;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyPending_ && !o.removed_) destroyNow(o);
    }
    std::erase_if(heldBack_, [](Component* c) { return c->destroyed_; });
    std::erase_if(unstarted_, [](Component* c) { return c->destroyed_; });
    std::erase_if(ticking_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_)
        std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
    std::erase_if(objects_, [](const auto& o) { return o->removed_; });
    // OnDestroy calls above may have listed components or objects freed just now.
    ++structureVersion_;
    ++namingVersion_;
    scheduler_.purge();
    destructionPending_ = false;
}

void Engine::refreshNaming() const {
    if (namingBuilt_ == namingVersion_) return;
    for (auto& [name, objects] : byName_) objects.clear();
    for (auto& [tag, objects] : byTag_) objects.clear();
    for (const auto& o : objects_) {
        auto named = byName_.find(o->name());
        if (named == byName_.end()) named = byName_.try_emplace(o->name()).first;
        named->second.push_back(o.get());
        auto tagged = byTag_.find(o->tag());
        if (tagged == byTag_.end()) tagged = byTag_.try_emplace(o->tag()).first;
        tagged->second.push_back(o.get());
    }
    // Names seen once (numbered pieces, say) do not pile up.
    std::erase_if(byName_, [](const auto& entry) { return entry.second.empty(); });
    std::erase_if(byTag_, [](const auto& entry) { return entry.second.empty(); });
    namingBuilt_ = namingVersion_;
}

GameObject* Engine::Find(std::string_view name) const {
    refreshNaming();
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->removed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    refreshNaming();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second)
        if (!o->removed_ && o->activeInHierarchy()) out.push_back(o);
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

size_t Engine::objectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return !o->removed_; }));
}

void Engine::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    pendingSceneFrame_ = time_.frameCount() - 1;
}

void Engine::LoadSceneAsync(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    pendingSceneFrame_ = time_.frameCount();
}

void Engine::BootScene(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    completeSceneLoad();
}

void Engine::completeSceneLoad() {
    int index = *pendingScene_;
    pendingScene_.reset();
    for (EngineService* s : serviceOrder_) s->beforeSceneUnload();
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.removed_ && !o.parent() && !o.keep_) destroyNow(o);
    }
    finishDestruction();
    delayedDestroys_.clear();
    {
        BuildScope scope(*this);
        scenes_.at(index)(*this);
    }
    currentScene_ = index;
    trace_.scene(index);
}

void Engine::sortServices() {
    std::stable_sort(
        serviceOrder_.begin(), serviceOrder_.end(),
        [](EngineService* a, EngineService* b) { return a->stepOrder() < b->stepOrder(); });
}

const std::vector<Component*>& Engine::candidatesOf(std::type_index type,
                                                    bool (*matches)(Component*)) const {
    TypeCandidates& entry = candidates_[type];
    if (entry.built && entry.version == structureVersion_) return entry.components;
    entry.components.clear();
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (matches(c.get())) entry.components.push_back(c.get());
    entry.version = structureVersion_;
    entry.built = true;
    return entry.components;
}

void Engine::runStarts() {
    for (int round = 0; round < 16; ++round) {
        // Components are freed only at step 7, so plain pointers stay valid through the round;
        // one destroyed by an earlier Start is no longer live.
        std::vector<Component*> due;
        for (Component* c : unstarted_)
            if (!c->destroyed_ && c->live_ && !c->started_) due.push_back(c);
        if (due.empty()) return;
        for (Component* c : due) {
            if (c->destroyed_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->Start();
        }
        std::erase_if(unstarted_, [](Component* c) { return c->started_ || c->destroyed_; });
    }
}

void Engine::runFrame(double delta) {
    trace_.setClock(time_.frameCount(), time_.unscaledTime());
    time_.beginFrame(delta);

    // 1. input
    input_.beginFrame();
    // A press handled here may build a scene part whose first use creates a service: the
    // walk goes over a copy, and a new service waits for the next frame.
    for (EngineService* s : std::vector<EngineService*>(serviceOrder_)) s->beginFrame();
    if (inputFeeder_) inputFeeder_(input_);

    // 2. physics and navigation, in fixed steps of scaled time
    for (EngineService* s : std::vector<EngineService*>(serviceOrder_))
        s->step(time_.scaledDeltaTime());

    // 3. first-frame calls
    runStarts();

    // 4. every-frame calls; components added during the pass wait for the next frame
    for (size_t i = 0, n = ticking_.size(); i < n && i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (!c->destroyed_ && c->live_ && c->started_) c->Update();
    }

    // 5. routines and delayed calls
    scheduler_.runDue();

    // 6. late ticks
    for (size_t i = 0, n = ticking_.size(); i < n && i < ticking_.size(); ++i) {
        Component* c = ticking_[i];
        if (!c->destroyed_ && c->live_ && c->started_) c->LateUpdate();
    }

    // 7. destruction and scene loads
    const double now = time_.time() + 1e-7;
    for (auto& d : delayedDestroys_)
        if (d.due <= now)
            if (GameObject* o = d.object.get()) Destroy(*o);
    std::erase_if(delayedDestroys_,
                  [&](const DelayedDestroy& d) { return !d.object || d.due <= now; });
    if (destructionPending_) finishDestruction();
    if (pendingScene_ && time_.frameCount() > pendingSceneFrame_) completeSceneLoad();

    // 8. draw
    for (EngineService* s : std::vector<EngineService*>(serviceOrder_)) s->endOfFrame();
    time_.endFrame();
}

}  // namespace icetag
