#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <deque>
#include <memory>
#include <vector>

namespace icetag {

// Bullet's two-tree broadphase for most objects, plus trees of their own for objects that can
// never touch one another: those whose collision group (their layers) shares no bit with
// their mask (the layers those touch), such as shatter pieces on a layer that ignores itself.
// They are paired with the rest of the world on every step but never tested against each
// other, so hundreds of pieces thrown together cost no tree work among themselves. Static
// ones are kept apart from moving ones and meet only the moving part of the world, plus the
// rest once when they are added or moved. Objects added between two steps join their trees
// together, at the next step or query.
//
// Callers must give every proxy its group and mask as layer masks.
class LayeredBroadphase : public btBroadphaseInterface {
  public:
    explicit LayeredBroadphase(btOverlappingPairCache& pairs);
    ~LayeredBroadphase() override;
    LayeredBroadphase(const LayeredBroadphase&) = delete;
    LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int group, int mask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void resetPool(btDispatcher* dispatcher) override;
    void printStats() override {}

    // Proxies kept in trees of their own.
    size_t separateCount() const { return separateCount_; }

  private:
    struct Group;
    struct Proxy : btDbvtProxy {
        Proxy() : btDbvtProxy(btVector3(0, 0, 0), btVector3(0, 0, 0), nullptr, 0, 0) {}
        Group* group = nullptr;
        bool fixed = false;  // a static object
        bool fresh = false;  // added or moved since the last step
        bool alive = false;
        int waiting = -1;  // index in the group's `waiting` list until it joins a tree
    };

    Group& groupFor(int group, int mask);
    static bool isSeparate(const btBroadphaseProxy* proxy);
    // Puts the proxies added since the last call into their trees.
    void settle();
    void pairGroups(Group& a, Group& b);
    void dropStalePairs(btDispatcher* dispatcher);

    btOverlappingPairCache& pairs_;
    std::unique_ptr<btDbvtBroadphase> main_;
    std::vector<std::unique_ptr<Group>> groups_;
    std::deque<Proxy> storage_;
    std::vector<Proxy*> free_;
    std::vector<Proxy*> releaseAfterStep_;  // destroyed while waiting in a group's `fresh`
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
    size_t separateCount_ = 0;
};

}  // namespace icetag
