#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btRigidBody;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btCollisionAlgorithmCreateFunc;

namespace icetag {

class Collider;
class Rigidbody;
class PhysicsObject;
class LayerPairFilter;
class ContactTracker;
class BatchPairCache;
class ShapeCache;
class ComponentKinds;
class DiscreteStepWorld;
class PhysicsObjectTable;
class ZoneOverlapPass;
struct ContactEvent;

// Rigid-body physics on Bullet. Advances in fixed steps of scaled time (nothing happens while
// the time scale is 0), keeps Bullet in step with the scene's transforms, and delivers contact
// and trigger events after every fixed step to the components of each collider's object and,
// when different, its root object (all components, enabled or not; inactive objects get none).
class PhysicsWorld : public EngineService {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    int stepOrder() const override { return 0; }
    void step(double scaledDelta) override;
    // Objects made during the frame join Bullet here rather than at the next step, up to
    // about one triple shatter's colliders; the next step takes the rest. A shatter's cost
    // is so shared between its frame and the next.
    void endOfFrame() override { applyChanges(kChangesAtEndOfFrame); }

    // Tuning.
    double fixedTimeStep() const { return fixedStep_; }
    void setFixedTimeStep(double seconds);
    // At most this many fixed steps per frame; the rest of a long frame is dropped.
    int maxSubSteps() const { return maxSubSteps_; }
    void setMaxSubSteps(int steps) { maxSubSteps_ = steps < 1 ? 1 : steps; }
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    void setSolverIterations(int iterations);
    // A body at rest this long goes to sleep (0: Bullet's own two seconds).
    double sleepDelay() const { return sleepDelay_; }
    void setSleepDelay(double seconds) { sleepDelay_ = seconds < 0 ? 0 : seconds; }
    // Tuning for bodies on one layer, such as shatter pieces that only fall and settle (content):
    // the solver iterations of islands made only of such bodies (0: the world's), and how long
    // they rest before they sleep (negative: the world's sleepDelay()). A body on several
    // layers takes the most any of them asks for. Setting a value again costs nothing.
    void setLayerSolverIterations(int layer, int iterations);
    void setLayerSleepDelay(int layer, double seconds);

    // Layer collision matrix (content). Changing it re-pairs the objects on those layers
    // before the next step.
    void setLayerCollision(int layerA, int layerB, bool collide);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        setLayerCollision(layerA, layerB, !ignore);
    }
    bool layersCollide(int layerA, int layerB) const { return matrix_.collides(layerA, layerB); }
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

    // Rescue-zone pairs (sphere triggers with a tag filter against characters' compound
    // bodies) are tested in a pass of their own, outside Bullet's broadphase; off, Bullet
    // tests them as any other pair. The two give the same events on the same steps.
    bool separateZonePairs() const;
    void setSeparateZonePairs(bool on);

    // Components of type T never answer contact or trigger events (renderers, sound sources):
    // objects whose other components are colliders and bodies then cost no events. Any
    // other type is taken to listen. Content; calling it again changes nothing.
    template <class T>
    void addNonListenerType() {
        addNonListenerType(typeid(T));
    }
    void addNonListenerType(const std::type_info& type);

    // Queries see the scene's current transforms.
    // Solid colliders on layers in `mask` that reach into the sphere, by registration order.
    std::vector<Ref<Collider>> OverlapSphere(const Vec3& center, float radius,
                                             LayerMask mask = kAllLayers);
    // The nearest hit along the ray; an infinite distance is allowed.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
    // One ray from each origin, all along `direction`, that sees only static colliders (no
    // bodies, kinematic or not, no triggers), cast after a single sync: for callers probing
    // the fixed ground and walls at many points at once.
    std::vector<std::optional<RaycastHit>> RaycastStatics(std::span<const Vec3> origins,
                                                          const Vec3& direction, float maxDistance,
                                                          LayerMask mask = kAllLayers);
    // Pushes pending additions, removals and moved transforms into Bullet (only the records
    // whose transforms were written since, or their parents').
    void SyncTransforms();

    // Statistics for benchmarks and tests.
    size_t objectCount() const;
    size_t contactPairCount() const;
    // Overlapping bounds the broadphase holds, heard or not.
    size_t broadphasePairCount() const;
    // Zone and body pairs tested outside the broadphase (their bounds meet).
    size_t zonePairCount() const;
    int lastSubStepCount() const { return lastSubSteps_; }

    // Component registration (engine-internal).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodySettingsChanged(Rigidbody& body);
    // Applies structural changes (attachment, shapes, flags) now, after letting destroyed
    // objects go.
    void resolve();

  private:
    void fixedStep();
    // Raycast without bringing the scene up to date first.
    std::optional<RaycastHit> castRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask, QueryTriggers triggers,
                                      bool staticsOnly = false);
    void place(Collider& collider);
    void detach(Collider& collider);
    void buildObject(PhysicsObject& object);
    void rebuildBodyShape(PhysicsObject& object);
    void applyBodyFlags(PhysicsObject& object);
    void applyLayerTuning(PhysicsObject& object) const;
    void addToWorld(PhysicsObject& object);
    void removeFromWorld(PhysicsObject& object);
    void destroyObject(uint64_t id);
    void flushRemovals();
    // Up to `budget` changes, oldest first; every pending change when unlimited.
    void applyChanges(size_t budget = std::numeric_limits<size_t>::max());
    static constexpr size_t kChangesAtEndOfFrame = 1536;
    Rigidbody* findBodyFor(const Collider& collider) const;
    void syncObject(PhysicsObject& object);
    void writeBack();
    void deliver(const std::vector<ContactEvent>& events);
    // Whether a component on the receiver's object or root still answers `call`: the
    // collision and its copy of the contacts are only made then.
    bool answered(const Collider& receiver, Component::ContactCall call);
    template <class Call>
    void sendToCollider(Collider& receiver, Component::ContactCall kind, const Call& call);
    // Brings the collider's lists of listening components (own object, root) up to date.
    void refreshReceivers(const Collider& collider);
    Collider* liveCollider(uint64_t id) const;
    // Whether a component on the collider's object or its root answers contacts.
    bool heard(const Collider& collider) const;
    // Answers about who hears events hold while this stays the same.
    uint64_t listenerVersion() const;

    // Declared in construction order; the destructor empties the world first.
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxOnMesh_;  // outlive the dispatcher
    std::unique_ptr<btCollisionAlgorithmCreateFunc> meshUnderBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxOnBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereOnCapsule_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleUnderSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereOnBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxUnderSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> compoundOnSphere_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereOnCompound_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<BatchPairCache> pairCache_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DiscreteStepWorld> world_;
    std::unique_ptr<LayerPairFilter> filter_;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<ComponentKinds> kinds_;
    uint64_t listenerRulesVersion_ = 0;

    CollisionMatrix matrix_;
    std::unique_ptr<ZoneOverlapPass> zonePass_;  // its manifolds point at the records' objects
    LayerMask refilterLayers_ = 0;            // layers whose pairing changed since the last apply
    std::unique_ptr<ShapeCache> shapeCache_;  // outlives every record holding its shapes
    std::unique_ptr<PhysicsObjectTable> objects_;
    // Gone from the scene, still in Bullet until the next flushRemovals(): objects destroyed
    // together leave Bullet together, at a fraction of the cost of one by one.
    std::vector<std::unique_ptr<PhysicsObject>> leaving_;
    std::unordered_map<uint64_t, Collider*> colliders_;  // registered, by id
    // Ids to rebuild at the next resolve(); may name colliders and bodies gone since.
    std::vector<uint64_t> dirtyColliders_;
    std::vector<uint64_t> dirtyBodies_;
    uint64_t nextId_ = 1;

    Vec3 gravity_{0, -9.81f, 0};
    double fixedStep_ = 1.0 / 60.0;
    double accumulator_ = 0;
    int maxSubSteps_ = 5;
    double sleepDelay_ = 0.5;
    std::array<int, kLayerCount> layerIterations_{};
    std::array<double, kLayerCount> layerSleepDelays_;
    int lastSubSteps_ = 0;
    std::vector<PhysicsObject*> nested_;  // scratch for writeBack
    // Ids of records whose transforms moved since the last sync, each once.
    std::vector<uint64_t> moved_;
};

}  // namespace icetag
