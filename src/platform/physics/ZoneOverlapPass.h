#pragma once

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionDispatcher;

namespace icetag {

class CollisionMatrix;
class PhysicsObject;

// Sphere triggers that meet only some tags (rescue zones) against compound bodies
// (characters), tested here instead of through Bullet's broadphase and dispatch: in a crowd
// each zone holds a dozen characters, and these pairs filled the pair cache and the
// dispatch. The pairs are found by a sweep along x; each met child keeps its
// own manifold, made empty when the child's bounds start to meet the sphere's and dropped
// when they part, and gets the same test, point refreshes and pair order as Bullet's path,
// so touches begin and end on the same steps. The broadphase filter leaves these pairs to it.
class ZoneOverlapPass {
  public:
    explicit ZoneOverlapPass(const CollisionMatrix& matrix) : matrix_(matrix) {}
    ZoneOverlapPass(const ZoneOverlapPass&) = delete;
    ZoneOverlapPass& operator=(const ZoneOverlapPass&) = delete;
    ~ZoneOverlapPass();

    // Whether the record may take part: a sphere trigger with a tag filter moving with a
    // body, or a compound body without a bounds tree whose children are capsules and boxes.
    static bool isZone(const PhysicsObject& object);
    static bool isBody(const PhysicsObject& object);
    // Whether a pair of records belongs to this pass rather than to Bullet's.
    static bool takes(const PhysicsObject& a, const PhysicsObject& b);

    // Off: nothing joins, and every pair is Bullet's (to compare the two). Records that have
    // joined stay until they leave.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Records join as they enter Bullet's world and leave as they leave it, with their pairs.
    void add(PhysicsObject& object);
    void remove(PhysicsObject& object);

    // Tests every pair; run where Bullet dispatches, before the bodies move.
    void run(btCollisionDispatcher& dispatcher);
    // The manifolds kept after the last run, some of them empty.
    const std::vector<btPersistentManifold*>& manifolds() const { return manifolds_; }
    size_t pairCount() const { return pairCount_; }

  private:
    struct Pair {
        PhysicsObject* body = nullptr;
        int revision = 0;
        std::vector<std::unique_ptr<btPersistentManifold>> children;  // null: bounds apart
        uint64_t seen = 0;
    };
    struct Zone {
        PhysicsObject* zone = nullptr;
        std::vector<Pair> pairs;  // few: the bodies within reach
    };
    struct Candidate {
        btVector3 min, max;  // the body's bounds with some slack
        PhysicsObject* body;
    };
    void test(PhysicsObject& zone, Pair& pair, btCollisionDispatcher& dispatcher);
    // Whether a child the zone meets has bounds that meet the zone's.
    static bool anyChildMeets(const PhysicsObject& zone, const PhysicsObject& body,
                              const btVector3& zoneMin, const btVector3& zoneMax);
    void collect();
    static std::unique_ptr<btPersistentManifold> manifoldFor(
        const btCollisionDispatcher& dispatcher, const btCollisionObject* body0,
        const btCollisionObject* body1);

    const CollisionMatrix& matrix_;
    bool enabled_ = true;
    std::vector<Zone> zones_;
    std::vector<PhysicsObject*> bodies_;
    std::vector<btPersistentManifold*> manifolds_;
    size_t pairCount_ = 0;
    uint64_t run_ = 0;
    std::vector<Candidate> candidates_;  // scratch, in order of their least x
};

}  // namespace icetag
