/*
 * Finds overlapping pairs with Bullet's two trees for ordinary objects, and with a moving and a
 * fixed tree per group for objects that ignore their own kind. createProxy picks the side by group
 * and mask; a separate proxy waits in its group's list until settle puts it in a tree, which the
 * step and both queries do first. calculateOverlappingPairs then lets Bullet do its part, tests
 * group trees against Bullet's and against those of other groups they touch, and drops pairs that
 * came apart. Both sides share one pair cache and one id counter.
 */
#include "platform/physics/LayeredBroadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

#include "platform/physics/DbvtBulkInsert.h"

namespace icetag {

namespace {

// Marks proxies of the separate trees; Bullet's own stages are 0 to 2.
constexpr int kSeparateStage = -1;
// Leaves are kept this much larger than their boxes, as in Bullet's own trees.
constexpr btScalar kLeafMargin = 0.05f;

// Adds a pair for two overlapping leaves. Trees that stay overlapped report the same pair on every
// step, so the cache must cope with one it already holds.
struct PairLeaves : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit PairLeaves(btOverlappingPairCache& pairs) : pairs(pairs) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        pairs.addOverlappingPair(static_cast<btBroadphaseProxy*>(a->data),
                                 static_cast<btBroadphaseProxy*>(b->data));
    }
    btOverlappingPairCache& pairs;
};

struct PairWithLeaf : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    PairWithLeaf(btOverlappingPairCache& pairs, btBroadphaseProxy* proxy)
        : pairs(pairs), proxy(proxy) {}
    void Process(const btDbvtNode* leaf) override {
        pairs.addOverlappingPair(proxy, static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btOverlappingPairCache& pairs;
    btBroadphaseProxy* proxy;
};

struct ReportLeaf : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    explicit ReportLeaf(btBroadphaseAabbCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override {
        callback.process(static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btBroadphaseAabbCallback& callback;
};

void mergeBox(const btDbvtVolume& box, btDbvtVolume& bounds, bool& any) {
    if (any) {
        btDbvtVolume merged;
        Merge(bounds, box, merged);
        bounds = merged;
    } else {
        bounds = box;
        any = true;
    }
}

}  // namespace

// The separate proxies with one group and mask; sharing both is what lets their trees go untested
// among themselves.
struct LayeredBroadphase::Group {
    int group = 0;
    int mask = 0;
    btDbvt moving;
    btDbvt fixed;
    std::vector<Proxy*> fresh;    // static proxies still to meet the world's resting objects
    std::vector<Proxy*> waiting;  // added, not yet in a tree

    btDbvt& treeOf(const Proxy& p) { return p.fixed ? fixed : moving; }
    // Asked in both directions since masks need not be mutual: group 4 with mask 1 still meets
    // group 1 with mask 0.
    bool touches(const Group& other) const {
        return (group & other.mask) != 0 || (other.group & mask) != 0;
    }
};

LayeredBroadphase::LayeredBroadphase(btOverlappingPairCache& pairs) : pairs_(pairs) {
    main_ = std::make_unique<btDbvtBroadphase>(&pairs_);
    // Pairs are looked for once per step rather than on every insertion: a shatter adds
    // hundreds of overlapping objects in one frame.
    main_->m_deferedcollide = true;
}

// Defined here, where Group is complete, because the header only declares it.
LayeredBroadphase::~LayeredBroadphase() = default;

bool LayeredBroadphase::isSeparate(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == kSeparateStage;
}

// Groups are never removed and live behind unique_ptr, so the Group pointer kept in a proxy stays
// valid when the vector grows.
LayeredBroadphase::Group& LayeredBroadphase::groupFor(int group, int mask) {
    for (auto& g : groups_)
        if (g->group == group && g->mask == mask) return *g;
    groups_.push_back(std::make_unique<Group>());
    groups_.back()->group = group;
    groups_.back()->mask = mask;
    return *groups_.back();
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int group, int mask,
                                                  btDispatcher* dispatcher) {
    // Group 0x100 with mask 0x0ff shares no bit and goes separate; with mask 0x1ff it may meet its
    // own kind and stays with Bullet. Group 0 stays there too.
    if (group == 0 || (group & mask) != 0)
        return main_->createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);

    // storage_ is a deque, so proxies handed out keep their addresses as it grows. A reused proxy
    // still holds old values, hence the full setup below.
    Proxy* p = nullptr;
    if (free_.empty()) {
        p = &storage_.emplace_back();
    } else {
        p = free_.back();
        free_.pop_back();
    }
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = group;
    p->m_collisionFilterMask = mask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = ++main_->m_gid;  // one id space with the main trees: the pair cache keys on it
    p->links[0] = p->links[1] = nullptr;
    p->stage = kSeparateStage;
    p->group = &groupFor(group, mask);
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    // Read once: this flag chooses the tree, so a change between static and moving needs a new
    // proxy.
    p->fixed = object && object->isStaticObject();
    p->alive = true;
    p->fresh = false;
    p->leaf = nullptr;
    p->waiting = static_cast<int>(p->group->waiting.size());
    p->group->waiting.push_back(p);
    ++separateCount_;
    return p;
}

// Gathers each group's waiting boxes and inserts them as one batch per tree. Until this runs a new
// separate proxy has no leaf, so whatever searches the trees calls it first.
void LayeredBroadphase::settle() {
    std::vector<DbvtLeaf> leaves;
    for (auto& g : groups_) {
        if (g->waiting.empty()) continue;
        for (btDbvt* tree : {&g->moving, &g->fixed}) {
            const bool fixed = tree == &g->fixed;
            leaves.clear();
            for (Proxy* p : g->waiting)
                if (p->fixed == fixed)
                    leaves.push_back({btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p});
            insertLeaves(*tree, leaves);
            for (const DbvtLeaf& leaf : leaves) static_cast<Proxy*>(leaf.data)->leaf = leaf.node;
        }
        // Fixed proxies also go on the fresh list, the only way the step tests them against
        // Bullet's resting set.
        for (Proxy* p : g->waiting) {
            p->waiting = -1;
            if (p->fixed) {
                p->fresh = true;
                g->fresh.push_back(p);
            }
        }
        g->waiting.clear();
    }
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!isSeparate(proxy)) {
        main_->destroyProxy(proxy, dispatcher);
        return;
    }
    auto* p = static_cast<Proxy*>(proxy);
    if (p->waiting >= 0) {  // not in a tree, so without pairs
        std::vector<Proxy*>& waiting = p->group->waiting;
        // Fills the gap with the last entry and corrects its index. If p is itself the last, the
        // -1 set afterwards overrides the index written here.
        waiting[p->waiting] = waiting.back();
        waiting[p->waiting]->waiting = p->waiting;
        waiting.pop_back();
        p->waiting = -1;
    } else {
        p->group->treeOf(*p).remove(p->leaf);
        pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
    }
    p->leaf = nullptr;
    // A proxy still on its group's fresh list must not be reused yet, or the old entry would stand
    // for the new object; the step skips it by `alive` and then frees it.
    p->alive = false;
    p->m_clientObject = nullptr;
    (p->fresh ? releaseAfterStep_ : free_).push_back(p);
    --separateCount_;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    if (!isSeparate(proxy)) {
        main_->setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    auto* p = static_cast<Proxy*>(proxy);
    if (p->waiting >= 0) {
        p->m_aabbMin = aabbMin;
        p->m_aabbMax = aabbMax;
        return;
    }
    btDbvt& tree = p->group->treeOf(*p);
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = true;
    // This update returns false while the leaf still contains the box. A leaf of 0 to 1 whose box
    // shifts by 0.02 grows to -0.03 to 1.07, so a further 0.04 needs no tree work.
    if (Intersect(p->leaf->volume, box))
        moved = tree.update(p->leaf, box, btVector3(0, 0, 0), kLeafMargin);
    else
        tree.update(p->leaf, box);  // teleported
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    if (moved && p->fixed && !p->fresh) {
        p->fresh = true;
        p->group->fresh.push_back(p);
    }
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                                btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    settle();
    main_->rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
    ReportLeaf report(rayCallback);
    for (auto& g : groups_)
        for (btDbvt* tree : {&g->moving, &g->fixed})
            tree->rayTestInternal(tree->m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse,
                                  rayCallback.m_signs, rayCallback.m_lambda_max, aabbMin, aabbMax,
                                  rayStack_, report);
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
    settle();
    main_->aabbTest(aabbMin, aabbMax, callback);
    ReportLeaf report(callback);
    const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (auto& g : groups_)
        for (btDbvt* tree : {&g->moving, &g->fixed}) tree->collideTV(tree->m_root, bounds, report);
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // New proxies must be in trees first, and Bullet's own pass must come before the group tests
    // because it shifts proxies between its moving and resting sets.
    settle();
    main_->calculateOverlappingPairs(dispatcher);
    btDbvt& moving = main_->m_sets[btDbvtBroadphase::DYNAMIC_SET];
    btDbvt& resting = main_->m_sets[btDbvtBroadphase::FIXED_SET];
    PairLeaves pair(pairs_);
    for (auto& g : groups_) {
        g->moving.optimizeIncremental(1);
        g->fixed.optimizeIncremental(1);
        g->moving.collideTTpersistentStack(moving.m_root, g->moving.m_root, pair);
        g->moving.collideTTpersistentStack(resting.m_root, g->moving.m_root, pair);
        g->fixed.collideTTpersistentStack(moving.m_root, g->fixed.m_root, pair);
        // A fixed proxy meets resting objects just once here; a resting object that moves later
        // returns to Bullet's moving set and is met there.
        for (Proxy* p : g->fresh) {
            if (p->alive) {
                PairWithLeaf withLeaf(pairs_, p);
                resting.collideTV(resting.m_root, p->leaf->volume, withLeaf);
            }
            p->fresh = false;
        }
        g->fresh.clear();
    }
    for (size_t i = 0; i < groups_.size(); ++i)
        for (size_t j = i + 1; j < groups_.size(); ++j)
            if (groups_[i]->touches(*groups_[j])) pairGroups(*groups_[i], *groups_[j]);
    // The fresh lists are empty now, so the groups no longer refer to these proxies.
    free_.insert(free_.end(), releaseAfterStep_.begin(), releaseAfterStep_.end());
    releaseAfterStep_.clear();
    dropStalePairs(dispatcher);
}

void LayeredBroadphase::pairGroups(Group& a, Group& b) {
    // Two static objects never touch.
    PairLeaves pair(pairs_);
    a.moving.collideTTpersistentStack(a.moving.m_root, b.moving.m_root, pair);
    a.moving.collideTTpersistentStack(a.moving.m_root, b.fixed.m_root, pair);
    a.fixed.collideTTpersistentStack(a.fixed.m_root, b.moving.m_root, pair);
}

// Removes pairs involving a separate proxy once their leaf boxes no longer overlap; returning true
// tells the cache to delete the pair. The leaves are compared, not the exact boxes, matching how
// the pairs were found.
void LayeredBroadphase::dropStalePairs(btDispatcher* dispatcher) {
    if (separateCount_ == 0) return;
    // Bullet's trees clean up only their own share of pairs; these are ours.
    struct Stale : btOverlapCallback {
        bool processOverlap(btBroadphasePair& pair) override {
            const auto* a = static_cast<const btDbvtProxy*>(pair.m_pProxy0);
            const auto* b = static_cast<const btDbvtProxy*>(pair.m_pProxy1);
            if (!isSeparate(a) && !isSeparate(b)) return false;
            return !Intersect(a->leaf->volume, b->leaf->volume);
        }
    } stale;
    pairs_.processAllOverlappingPairs(&stale, dispatcher);
}

// Being const, this can't settle, so waiting boxes are merged one by one beside the tree roots.
// With no objects at all the result is a zero box at the origin.
void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume bounds;
    bool any = false;
    const auto mergeRoot = [&](const btDbvt& tree) {
        if (tree.m_root) mergeBox(tree.m_root->volume, bounds, any);
    };
    for (const btDbvt& set : main_->m_sets) mergeRoot(set);
    for (const auto& g : groups_) {
        mergeRoot(g->moving);
        mergeRoot(g->fixed);
        for (const Proxy* p : g->waiting)
            mergeBox(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), bounds, any);
    }
    if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) { main_->resetPool(dispatcher); }

}  // namespace icetag
