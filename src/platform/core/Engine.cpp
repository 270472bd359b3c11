#include "platform/core/Engine.h"

#include <algorithm>

namespace icetag {

namespace {
// Orders the delayed destructions as a heap with the earliest due on top.
constexpr auto laterDue = [](const auto& a, const auto& b) { return a.due > b.due; };

// Parents come before their children. Callers work through this copy because callbacks may change
// the hierarchy meanwhile.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}
}  // namespace

Engine::Engine(uint64_t seed) : seed_(seed), random_(seed) {}

Engine::~Engine() {
    // Objects go before services: their components unregister from physics, audio, ...
    for (auto& o : objects_)
        if (o && !o->removed_ && !o->parent()) destroyNow(*o);
    // These lists hold plain pointers into objects_, so they are emptied before the objects are
    // freed.
    startDue_.clear();
    ticking_.clear();
    heldBack_.clear();
    destroyQueue_.clear();
    removedObjects_.clear();
    pruneOwners_.clear();
    kindLists_.clear();
    candidateOrder_.clear();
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
    GameObject& o = *objects_.back();
    // Serials only rise, so they give creation order for lookups and destruction. The slot lets
    // freeObject find the entry without a search.
    o.serial_ = ++objectSerial_;
    o.slot_ = objects_.size() - 1;
    // The newest object sorts last in its name's and tag's lists.
    byName_[o.name()].push_back(&o);
    byTag_[o.tag()].push_back(&o);
    if (parent) o.transform().setParent(&parent->transform(), false);
    return o;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    // Holds back Awake until the scope closes on return, so components wake with their parent,
    // position and rotation already set.
    BuildScope scope(*this);
    GameObject& root = prefab(*this);
    if (parent) root.transform().setParent(&parent->transform(), false);
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

// Scopes nest, and only the outermost one wakes components: an Instantiate inside a scene builder
// waits for the whole scene.
Engine::BuildScope::BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Calls made here may build more (a component instantiating in Awake), so drain fully.
    while (!engine_.heldBack_.empty()) {
        // Refreshing can add to heldBack_, so the batch is taken out first. The Refs skip a
        // component that an earlier Awake in the batch destroyed. The depth is already 0 here, so
        // an Instantiate made in Awake wakes its own objects before it returns.
        std::vector<Component*> batch;
        batch.swap(engine_.heldBack_);
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& r : refs)
            if (Component* c = r.get()) engine_.refreshComponent(*c);
    }
}

namespace {
// New items usually have the highest key and are appended at once. Otherwise a binary search finds
// the place: 7 goes into 2, 5, 9 before the 9.
template <class T, class Key>
void insertInOrder(std::vector<T*>& list, T* item, Key key) {
    if (list.empty() || key(list.back()) < key(item)) {
        list.push_back(item);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), item,
                                 [&](T* a, T* b) { return key(a) < key(b); }),
                item);
}

}  // namespace

void Engine::onAttached(Component& c) {
    ++structureVersion_;
    c.serial_ = ++componentSerial_;
    if (c.frameCalls_) ticking_.push_back(&c);
    // Sorted by object first, then by attach order: a component added late to object 3 still comes
    // before those of object 8.
    auto order = [](Component* k) { return std::pair(k->owner_->serial_, k->serial_); };
    for (TypeCandidates* list : listsOf(c)) insertInOrder(list->components, &c, order);
    if (buildDepth_ > 0) {
        heldBack_.push_back(&c);
        return;
    }
    refreshComponent(c);
}

// Brings a component in line with its flags and does nothing if it already is, so it may be called
// at any change. Flags are set before the matching callback, so a nested call from inside that
// callback does not repeat it.
void Engine::refreshComponent(Component& c) {
    if (c.destroyed_) return;
    Ref<Component> alive(c);
    GameObject& owner = *c.owner_;
    // An object already queued for destruction counts as inactive, so its components are not woken
    // any more.
    bool active = owner.activeInHierarchy() && !owner.destroyPending_;
    if (active && !c.awoken_) {
        if (buildDepth_ > 0) return;  // held back until the build ends
        c.awoken_ = true;
        c.Awake();
        if (!alive) return;
        // Awake may have switched the object off, in which case OnEnable must not follow.
        active = owner.activeInHierarchy();
    }
    if (!c.awoken_) return;
    bool shouldBeLive = active && c.enabled_;
    if (shouldBeLive && !c.live_) {
        c.live_ = true;
        queueStart(c);
        c.OnEnable();
    } else if (!shouldBeLive && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // Routines end when the object goes inactive. Disabling just the component leaves them
    // running.
    if (alive && !owner.activeInHierarchy()) scheduler_.stopAllOf(c);
}

void Engine::refreshActivation(GameObject& root) {
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    // Callbacks may attach or destroy components, so the walk uses Refs gathered beforehand and
    // passes over those that are gone.
    std::vector<Ref<Component>> comps;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get()) refreshComponent(*c);
}

// With a delay, the object waits in a heap until runFrame finds it due, held by a Ref in case it
// goes earlier. Without one, it is queued once, guarded by destroyPending_, and its callbacks run
// in finishDestruction.
void Engine::Destroy(GameObject& object, double delaySeconds) {
    if (object.removed_) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<GameObject>(object), time_.time() + delaySeconds});
        std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), laterDue);
        return;
    }
    if (!object.destroyPending_) destroyQueue_.push_back(&object);
    object.destroyPending_ = true;
    destructionPending_ = true;
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    // Handled with the objects at step 7; flagged on the owner's component list. What was
    // found on the object (its canvas, its listeners) is looked for again.
    component.destroyed_ = true;
    ++structureVersion_;
    if (component.live_) {
        component.live_ = false;
        component.OnDisable();
    }
    if (component.awoken_) component.OnDestroy();
    scheduler_.stopAllOf(component);
    scheduler_.cancelAllInvokes(component);
    component.endLife();
    GameObject& owner = *component.owner_;
    if (!owner.pruneComponents_) {
        owner.pruneComponents_ = true;
        pruneOwners_.push_back(&owner);
    }
    destructionPending_ = true;
}

// Callbacks run before this returns, but the memory is still freed by finishDestruction, so
// pointers held by a running pass do not dangle.
void Engine::DestroyImmediate(GameObject& object) {
    if (object.removed_) return;
    destroyNow(object);
    destructionPending_ = true;
}

// Works in two passes: the whole subtree is marked removed and disabled before the first OnDestroy
// runs. Nothing is freed here, so callbacks can still reach their neighbours.
void Engine::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->removed_ = true;
        removedObjects_.push_back(o);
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
            // Checked again because an OnDisable or OnDestroy in this subtree may have destroyed
            // the component already.
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            // A component that never woke gets no OnDestroy either.
            if (c->awoken_) c->OnDestroy();
            scheduler_.stopAllOf(*c);
            scheduler_.cancelAllInvokes(*c);
            c->endLife();
        }
        o->endLife();
    }
    // Only the root leaves its parent; the objects below it are freed together with it.
    object.transform().detachFromParent();
    ++structureVersion_;
}

void Engine::finishDestruction() {
    ++structureVersion_;
    // Destroy calls made by OnDestroy join the queue and are carried out here too.
    for (size_t done = 0; done < destroyQueue_.size();) {
        // Each batch goes in creation order: serials 9 and 4 are destroyed as 4, then 9. Objects
        // queued by their callbacks form the next batch, beyond `end`.
        std::sort(destroyQueue_.begin() + long(done), destroyQueue_.end(),
                  [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
        const size_t end = destroyQueue_.size();
        // Goes by index because callbacks may grow the queue and move its storage. An object that
        // went with its parent is skipped.
        for (size_t i = done; i < end; ++i)
            if (!destroyQueue_[i]->removed_) destroyNow(*destroyQueue_[i]);
        done = end;
    }
    destroyQueue_.clear();

    // What is freed below leaves every list that holds it first.
    std::vector<TypeCandidates*> touched;
    bool tickingFreed = false, dueFreed = false;
    // Notes which lists need a sweep, so that lists without freed components are left alone.
    auto forget = [&](Component& c) {
        forgetComponent(c, touched);
        tickingFreed |= c.frameCalls_;
        dueFreed |= c.startQueued_;
    };
    for (GameObject* o : pruneOwners_) {
        o->pruneComponents_ = false;
        if (o->removed_) continue;  // freed whole below
        for (auto& c : o->components_)
            if (c->destroyed_) forget(*c);
    }
    // Creation order puts pieces made together side by side, which the check for repeated names
    // below relies on.
    std::sort(removedObjects_.begin(), removedObjects_.end(),
              [](GameObject* a, GameObject* b) { return a->serial_ < b->serial_; });
    for (GameObject* o : removedObjects_)
        for (auto& c : o->components_) forget(*c);
    // Many components share a list; without duplicates each list is swept once.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TypeCandidates* list : touched)
        std::erase_if(list->components, [](Component* c) { return c->destroyed_; });
    auto isDestroyed = [](Component* c) { return c->destroyed_; };
    if (!heldBack_.empty()) std::erase_if(heldBack_, isDestroyed);
    if (dueFreed) std::erase_if(startDue_, isDestroyed);
    if (tickingFreed) std::erase_if(ticking_, isDestroyed);
    // Names seen once (numbered pieces, say) do not pile up.
    auto prune = [](auto& index, const std::string& key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        std::erase_if(it->second, [](GameObject* g) { return g->removed_; });
        if (it->second.empty()) index.erase(it);
    };
    // These point into the removed objects, which is fine because they are freed only after the
    // loop.
    const std::string* lastName = nullptr;
    const std::string* lastTag = nullptr;
    for (GameObject* o : removedObjects_) {
        // Pieces of a shatter share a name: one pass over that name's list does for them all.
        if (!lastName || *lastName != o->name()) prune(byName_, o->name());
        if (!lastTag || *lastTag != o->tag()) prune(byTag_, o->tag());
        lastName = &o->name();
        lastTag = &o->tag();
    }

    for (GameObject* o : pruneOwners_)
        if (!o->removed_)
            std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
    pruneOwners_.clear();
    // Emptied before the frees, so the member list holds no dangling pointers while destructors
    // run.
    std::vector<GameObject*> freed;
    freed.swap(removedObjects_);
    for (GameObject* o : freed) freeObject(*o);
    compactObjects();
    // OnDestroy calls above may have listed components or objects freed just now.
    ++structureVersion_;
    scheduler_.purge();
    destructionPending_ = false;
}

void Engine::forgetComponent(Component& c, std::vector<TypeCandidates*>& touched) {
    const auto& lists = listsOf(c);
    touched.insert(touched.end(), lists.begin(), lists.end());
}

// Leaves an empty slot so that the other objects keep their slot numbers. Walks over objects_ must
// therefore test for null.
void Engine::freeObject(GameObject& object) {
    const size_t slot = object.slot_;
    objects_[slot].reset();
    ++emptySlots_;
}

void Engine::compactObjects() {
    // Compacting once half the slots are empty keeps the cost per freed object constant.
    if (emptySlots_ < 64 || emptySlots_ * 2 < objects_.size()) return;
    // With 200 slots this happens once 100 are empty. The slots are then renumbered, since
    // freeObject indexes by them.
    std::erase_if(objects_, [](const auto& o) { return !o; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    emptySlots_ = 0;
}

// Called after the change, with the old values passed in. Inserting by serial keeps creation
// order, so a renamed object does not simply go to the end.
void Engine::onRenamed(GameObject& o, const std::string& oldName, const std::string& oldTag) {
    auto move = [&](auto& index, const std::string& from, const std::string& to) {
        if (from == to) return;
        if (auto it = index.find(from); it != index.end()) {
            std::erase(it->second, &o);
            if (it->second.empty()) index.erase(it);
        }
        insertInOrder(index[to], &o, [](GameObject* g) { return g->serial_; });
    };
    move(byName_, oldName, o.name());
    move(byTag_, oldTag, o.tag());
}

// Among active objects of that name the oldest wins, as the list is in creation order.
GameObject* Engine::Find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (GameObject* o : it->second)
        if (!o->removed_ && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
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

// Leaves out both empty slots and objects that are removed but not yet freed.
size_t Engine::objectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return o && !o->removed_; }));
}

void Engine::registerScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    // One frame back, so the check at the end of the current frame already passes: in frame 10
    // this stores 9. LoadSceneAsync stores 10 and so waits for the next frame. A later request
    // replaces an earlier one.
    pendingSceneFrame_ = time_.frameCount() - 1;
}

void Engine::LoadSceneAsync(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    pendingSceneFrame_ = time_.frameCount();
}

// Loads on the spot and frees the old objects, so it must not be called from inside a frame's
// passes.
void Engine::BootScene(int index) {
    if (!hasScene(index))
        throw std::out_of_range("no scene with build index " + std::to_string(index));
    pendingScene_ = index;
    completeSceneLoad();
}

void Engine::completeSceneLoad() {
    int index = *pendingScene_;
    // Cleared before the build, so that a load requested while the new scene is built is kept for
    // later.
    pendingScene_.reset();
    for (EngineService* s : serviceOrder_) s->beforeSceneUnload();
    // By index and with a fresh size, as callbacks may create objects. A root marked keep_
    // survives with its children.
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        GameObject& o = *objects_[i];
        if (!o.removed_ && !o.parent() && !o.keep_) destroyNow(o);
    }
    finishDestruction();
    delayedDestroys_.clear();
    {
        // The scope closes before currentScene_ is set, so Awake calls in the new scene still see
        // the old index.
        BuildScope scope(*this);
        scenes_.at(index)(*this);
    }
    currentScene_ = index;
    trace_.scene(index);
}

// Stable, so services with equal step order keep their relative order.
void Engine::sortServices() {
    std::stable_sort(
        serviceOrder_.begin(), serviceOrder_.end(),
        [](EngineService* a, EngineService* b) { return a->stepOrder() < b->stepOrder(); });
}

// The predicate is used for the first lookup and stored for later attachments. candidateOrder_
// keeps a pointer to the entry, so entries must not move in memory. Destroyed components remain
// listed until finishDestruction, so callers have to expect them.
const std::vector<Component*>& Engine::candidatesOf(std::type_index type,
                                                    bool (*matches)(Component*)) const {
    auto [it, added] = candidates_.try_emplace(type);
    TypeCandidates& entry = it->second;
    if (!added) return entry.components;
    // The first lookup of a type walks everything once; from then on attaching and freeing
    // keep the list.
    entry.matches = matches;
    candidateOrder_.push_back(&entry);
    for (const auto& o : objects_)
        if (o)
            for (const auto& c : o->components_)
                if (matches(c.get())) entry.components.push_back(c.get());
    return entry.components;
}

// Remembers, per concrete class, which candidate lists it belongs in. `checked` marks how far it
// has tested: with 5 lists known and 3 checked, only the last two are tried.
const std::vector<Engine::TypeCandidates*>& Engine::listsOf(Component& c) const {
    KindLists& kind = kindLists_[typeid(c)];
    for (; kind.checked < candidateOrder_.size(); ++kind.checked)
        if (candidateOrder_[kind.checked]->matches(&c))
            kind.lists.push_back(candidateOrder_[kind.checked]);
    return kind.lists;
}

void Engine::queueStart(Component& c) {
    // Switching a component off and on again before its Start must not queue it twice.
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    startDue_.push_back(&c);
}

void Engine::runStarts() {
    // The limit stops components that keep making new ones from holding up the frame for ever;
    // what is left stays queued for the next frame.
    for (int round = 0; round < 16 && !startDue_.empty(); ++round) {
        // Components are freed only at step 7, so plain pointers stay valid through the round;
        // one destroyed or disabled by an earlier Start is no longer live, and is queued again
        // if it comes back. Those made live by a Start wait for the next round.
        std::vector<Component*> due;
        due.swap(startDue_);
        std::sort(due.begin(), due.end(),
                  [](Component* a, Component* b) { return a->serial_ < b->serial_; });
        // Cleared for the whole round before any Start runs, so a component that is switched off
        // and on during the round can queue again.
        for (Component* c : due) c->startQueued_ = false;
        for (Component* c : due) {
            if (c->destroyed_ || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::runFrame(double delta) {
    runStep(delta);
    presentFrame();
}

void Engine::presentFrame() {
    for (EngineService* s : std::vector<EngineService*>(serviceOrder_)) s->present();
}

void Engine::runStep(double delta) {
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
    while (!delayedDestroys_.empty() && delayedDestroys_.front().due <= now) {
        std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), laterDue);
        if (GameObject* o = delayedDestroys_.back().object.get()) Destroy(*o);
        delayedDestroys_.pop_back();
    }
    if (destructionPending_) finishDestruction();
    if (pendingScene_ && time_.frameCount() > pendingSceneFrame_) completeSceneLoad();

    // 8. the step is over (drawing waits for the displayed frame)
    for (EngineService* s : std::vector<EngineService*>(serviceOrder_)) s->endOfFrame();
    time_.endFrame();
}

}  // namespace icetag
