/*
 * Drops the pairs of a batch of proxies in one walk over the cache, then turns Bullet's later
 * per-proxy scans for them into no-ops. The list in removing_ links the two: beginRemoval fills it
 * before the walk, and both overrides look proxies up in it through isRemoving.
 */
#include "platform/physics/BatchPairCache.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

namespace icetag {

void BatchPairCache::beginRemoval(std::vector<btBroadphaseProxy*> proxies,
                                  btDispatcher* dispatcher) {
    removing_ = std::move(proxies);
    // isRemoving does a binary search, which needs this order.
    std::sort(removing_.begin(), removing_.end());
    struct Doomed : btOverlapCallback {
        const BatchPairCache* cache = nullptr;
        bool processOverlap(btBroadphasePair& pair) override {
            const bool first = cache->isRemoving(pair.m_pProxy0);
            const bool second = cache->isRemoving(pair.m_pProxy1);
            // When both sides are going there is nothing left to wake.
            if (first != second) {
                btBroadphaseProxy* other = first ? pair.m_pProxy1 : pair.m_pProxy0;
                // Static and kinematic objects ignore this.
                static_cast<btCollisionObject*>(other->m_clientObject)->activate();
            }
            // Returning true makes Bullet remove the pair during the walk.
            return first || second;
        }
    } doomed;
    doomed.cache = this;
    processAllOverlappingPairs(&doomed, dispatcher);
}

bool BatchPairCache::isRemoving(const btBroadphaseProxy* proxy) const {
    return std::binary_search(removing_.begin(), removing_.end(), proxy);
}

void BatchPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!isRemoving(proxy)) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void BatchPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                           btDispatcher* dispatcher) {
    if (!isRemoving(proxy))
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

}  // namespace icetag
