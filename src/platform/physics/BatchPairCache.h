#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace icetag {

// Bullet's hashed pair cache, able to drop the pairs of many proxies in one pass. Bullet
// scans every pair twice for each proxy it destroys; a shatter's clean-up destroys some
// 1 500 proxies at once, which made that one frame cost milliseconds.
class BatchPairCache : public btHashedOverlappingPairCache {
  public:
    // Removes every pair that involves one of `proxies`, waking the objects on the other side
    // (what rested on them must fall). Until endRemoval(), Bullet's own per-proxy scans for
    // these proxies are skipped: they have no pairs left.
    void beginRemoval(std::vector<btBroadphaseProxy*> proxies, btDispatcher* dispatcher);
    void endRemoval() { removing_.clear(); }

    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

  private:
    bool isRemoving(const btBroadphaseProxy* proxy) const;

    std::vector<btBroadphaseProxy*> removing_;  // sorted
};

}  // namespace icetag
