#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BatchPairCache.h"
#include "platform/physics/BoxFaceAlgorithm.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ComponentKinds.h"
#include "platform/physics/CompoundSphereAlgorithm.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/DiscreteStepWorld.h"
#include "platform/physics/LayerPairFilter.h"
#include "platform/physics/LayerTunedSolver.h"
#include "platform/physics/LayeredBroadphase.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsObjectTable.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeCache.h"
#include "platform/physics/SphereCapsuleAlgorithm.h"
#include "platform/physics/ZoneOverlapPass.h"

namespace icetag {

namespace {

// Stand-in for an unlimited ray: far beyond any arena, short enough for float precision.
constexpr float kUnlimitedRay = 1e5f;

const PhysicsObject* recordOf(const btCollisionObject* object) {
    return object ? static_cast<const PhysicsObject*>(object->getUserPointer()) : nullptr;
}

btRigidBody& rigidOf(PhysicsObject& object) { return static_cast<btRigidBody&>(*object.object); }

bool inWorld(const PhysicsObject& object) {
    return object.object && object.object->getBroadphaseHandle() != nullptr;
}

// Per-second drag as Bullet's damping fraction.
float dampingFromDrag(float drag) { return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag); }

template <class Call>
void sendToObject(const std::vector<Component*>& listed, GameObject& target,
                  Component::ContactCall kind, const Call& call) {
    // Events go out during the physics step, and nothing is freed before the end of the frame:
    // plain pointers stay valid, and one destroyed by an earlier call is no longer alive.
    // Colliders, bodies and the types content names answer no events and are left out. The
    // list is copied first, as calls may change the object's components. Components seen
    // to leave this kind of call unanswered are not called again.
    if (listed.empty() || !target.activeInHierarchy()) return;
    constexpr size_t kInline = 16;
    std::array<Component*, kInline> inlineReceivers;
    std::vector<Component*> manyReceivers;
    Component** receivers = inlineReceivers.data();
    if (listed.size() > kInline) {
        manyReceivers.resize(listed.size());
        receivers = manyReceivers.data();
    }
    size_t count = 0;
    for (Component* c : listed)
        if (c->answers(kind)) receivers[count++] = c;
    for (size_t i = 0; i < count; ++i)
        if (receivers[i]->alive()) call(*receivers[i]);
}

Collision collisionFor(Collider& self, Collider& other, std::vector<ContactPoint> contacts,
                       const Vec3& relativeVelocity, const Vec3& impulse) {
    Collision c;
    c.collider = other;
    c.thisCollider = self;
    c.rigidbody = other.attachedRigidbody();
    c.contacts = std::move(contacts);
    c.relativeVelocity = relativeVelocity;
    c.impulse = impulse;
    return c;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : EngineService(engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Boxes on flat faces (pieces on floors, ramps and crates) get a short way to contacts.
    using Against = BoxFaceAlgorithm::Against;
    btCollisionAlgorithmCreateFunc* triangleTest =
        config_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE);
    boxOnMesh_ = std::make_unique<BoxFaceAlgorithm::CreateFunc>(Against::Mesh, true, triangleTest);
    meshUnderBox_ =
        std::make_unique<BoxFaceAlgorithm::CreateFunc>(Against::Mesh, false, triangleTest);
    boxOnBox_ = std::make_unique<BoxFaceAlgorithm::CreateFunc>(Against::Box, true, nullptr);
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                             boxOnMesh_.get());
    dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             meshUnderBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             boxOnBox_.get());
    sphereOnCapsule_ = std::make_unique<SphereCapsuleAlgorithm::CreateFunc>(true);
    capsuleUnderSphere_ = std::make_unique<SphereCapsuleAlgorithm::CreateFunc>(false);
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                             sphereOnCapsule_.get());
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             capsuleUnderSphere_.get());
    // Bullet has a direct sphere-box test but leaves its general convex test in charge of the
    // pair; rescue zones lie on box floors and balls roll on them all the time.
    sphereOnBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxUnderSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxUnderSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sphereOnBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             boxUnderSphere_.get());
    // Characters (compounds) meet rescue zones, hands and balls (spheres) in every crowd.
    compoundOnSphere_ = std::make_unique<CompoundSphereAlgorithm::CreateFunc>(
        true,
        config_->getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE));
    sphereOnCompound_ = std::make_unique<CompoundSphereAlgorithm::CreateFunc>(
        false,
        config_->getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE));
    dispatcher_->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             compoundOnSphere_.get());
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE,
                                             sphereOnCompound_.get());
    pairCache_ = std::make_unique<BatchPairCache>();
    broadphase_ = std::make_unique<LayeredBroadphase>(*pairCache_);
    solver_ = std::make_unique<LayerTunedSolver>();
    layerSleepDelays_.fill(-1);
    world_ = std::make_unique<DiscreteStepWorld>(dispatcher_.get(), broadphase_.get(),
                                                 solver_.get(), config_.get());
    world_->setGravity(toBt(gravity_));
    // Static pieces keep their boxes; only moved objects get their bounds refreshed.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<LayerPairFilter>(matrix_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    tracker_ = std::make_unique<ContactTracker>();
    zonePass_ = std::make_unique<ZoneOverlapPass>(matrix_);
    world_->setAfterCollisionDetection([this] { zonePass_->run(*dispatcher_); });
    kinds_ = std::make_unique<ComponentKinds>();
    shapeCache_ = std::make_unique<ShapeCache>();
    objects_ = std::make_unique<PhysicsObjectTable>();
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [id, c] : colliders_) {
        c->world_ = nullptr;
        c->holder_ = 0;
        c->attachedBody_ = nullptr;
    }
    objects_->forEach([&](PhysicsObject& o) {
        if (o.kind == PhysicsObject::Kind::Body && o.body) {
            o.body->world_ = nullptr;
            o.body->object_ = nullptr;
        }
        removeFromWorld(o);
    });
    flushRemovals();
    objects_->clear();
    world_.reset();
}

void PhysicsWorld::setFixedTimeStep(double seconds) {
    if (seconds > 0) fixedStep_ = seconds;
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    objects_->forEach([&](PhysicsObject& o) {
        if (o.kind == PhysicsObject::Kind::Body && o.object && o.body && o.body->useGravity())
            rigidOf(o).setGravity(toBt(g));
    });
}

void PhysicsWorld::setSolverIterations(int iterations) {
    world_->getSolverInfo().m_numIterations = std::max(1, iterations);
}

void PhysicsWorld::setLayerSolverIterations(int layer, int iterations) {
    iterations = std::max(0, iterations);
    if (layerBit(layer) == 0 || layerIterations_[layer] == iterations) return;
    layerIterations_[layer] = iterations;
    objects_->forEach([&](PhysicsObject& o) { applyLayerTuning(o); });
}

void PhysicsWorld::setLayerSleepDelay(int layer, double seconds) {
    if (layerBit(layer) == 0 || layerSleepDelays_[layer] == seconds) return;
    layerSleepDelays_[layer] = seconds;
    objects_->forEach([&](PhysicsObject& o) { applyLayerTuning(o); });
}

void PhysicsWorld::applyLayerTuning(PhysicsObject& o) const {
    if (o.kind != PhysicsObject::Kind::Body) return;
    o.solverIterations = 0;
    o.sleepDelay = -1;
    bool untunedIterations = o.layers == 0, untunedSleep = o.layers == 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if ((o.layers & layerBit(layer)) == 0) continue;
        untunedIterations |= layerIterations_[layer] == 0;
        untunedSleep |= layerSleepDelays_[layer] < 0;
        o.solverIterations = std::max(o.solverIterations, layerIterations_[layer]);
        o.sleepDelay = std::max(o.sleepDelay, layerSleepDelays_[layer]);
    }
    if (untunedIterations) o.solverIterations = 0;
    if (untunedSleep) o.sleepDelay = -1;
}

void PhysicsWorld::setLayerCollision(int layerA, int layerB, bool collide) {
    if (matrix_.collides(layerA, layerB) == collide) return;
    matrix_.setCollides(layerA, layerB, collide);
    refilterLayers_ |= layerBit(layerA) | layerBit(layerB);
}

void PhysicsWorld::addNonListenerType(const std::type_info& type) {
    kinds_->addNonListener(type);
    ++listenerRulesVersion_;
}

uint64_t PhysicsWorld::listenerVersion() const {
    return engine().structureVersion() + listenerRulesVersion_;
}

bool PhysicsWorld::heard(const Collider& c) const {
    // Asked for every contact on every step; the answer only changes with the object tree.
    const uint64_t version = listenerVersion();
    if (c.heardAt_ != version) {
        GameObject& own = c.gameObject();
        GameObject& root = own.root();
        c.heard_ = kinds_->listens(own) || (&root != &own && kinds_->listens(root));
        c.heardAt_ = version;
    }
    return c.heard_;
}

size_t PhysicsWorld::objectCount() const { return objects_->size(); }

size_t PhysicsWorld::contactPairCount() const { return tracker_->pairCount(); }

size_t PhysicsWorld::broadphasePairCount() const {
    return static_cast<size_t>(pairCache_->getNumOverlappingPairs());
}

size_t PhysicsWorld::zonePairCount() const { return zonePass_->pairCount(); }

bool PhysicsWorld::separateZonePairs() const { return zonePass_->enabled(); }

void PhysicsWorld::setSeparateZonePairs(bool on) {
    if (on == zonePass_->enabled()) return;
    // The records concerned join Bullet's pairs again, or leave them, from scratch.
    std::vector<PhysicsObject*> concerned;
    objects_->forEach([&](PhysicsObject& o) {
        if (inWorld(o) && (ZoneOverlapPass::isZone(o) || ZoneOverlapPass::isBody(o)))
            concerned.push_back(&o);
    });
    for (PhysicsObject* o : concerned) removeFromWorld(*o);
    zonePass_->setEnabled(on);
    for (PhysicsObject* o : concerned) addToWorld(*o);
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.world_ == this) return;
    collider.world_ = this;
    collider.physicsId_ = nextId_++;
    colliders_[collider.physicsId_] = &collider;
    dirtyColliders_.push_back(collider.physicsId_);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.world_ != this) return;
    detach(collider);
    colliders_.erase(collider.physicsId_);  // a pending rebuild of it finds nothing
    collider.world_ = nullptr;
    collider.physicsId_ = 0;
    collider.attachedBody_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (collider.world_ == this) dirtyColliders_.push_back(collider.physicsId_);
}

Collider* PhysicsWorld::liveCollider(uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.world_ == this) return;
    const uint64_t id = nextId_++;
    // The Bullet body is made with its shape when the world next applies its changes.
    auto record = std::make_unique<PhysicsObject>(PhysicsObject::Kind::Body, id);
    record->body = &body;
    record->watch(body.transform(), moved_);
    body.world_ = this;
    body.object_ = &objects_->add(std::move(record));

    // Colliders below this body may have belonged to a body further up, or been static.
    std::vector<GameObject*> stack{&body.gameObject()};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (const auto& component : o->components())
            if (Collider* c = kinds_->asCollider(*component); c && c->world_ == this)
                dirtyColliders_.push_back(c->physicsId_);
        for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
    }
    dirtyBodies_.push_back(id);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (body.world_ != this) return;
    PhysicsObject* record = body.object_;
    body.world_ = nullptr;
    body.object_ = nullptr;
    body.velocity_ = body.angularVelocity_ = Vec3{};
    if (!record) return;
    for (Collider* c : record->children) {
        if (!c) continue;
        c->holder_ = 0;
        c->attachedBody_ = nullptr;
        dirtyColliders_.push_back(c->physicsId_);
    }
    record->children.clear();
    for (uint64_t triggerId : record->triggers) {
        PhysicsObject* t = objects_->find(triggerId);
        if (!t || t->body != &body) continue;
        t->body = nullptr;
        t->collider->attachedBody_ = nullptr;
        dirtyColliders_.push_back(t->collider->physicsId_);
    }
    destroyObject(record->id);
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& body) {
    // A body still without its Bullet body takes its settings when it gets one.
    if (body.world_ != this || !body.object_ || !body.object_->object) return;
    flushRemovals();
    // Applied at once: a force right after switching a body to dynamic must take effect.
    PhysicsObject& o = *body.object_;
    const bool wasInWorld = inWorld(o);
    if (wasInWorld) removeFromWorld(o);
    applyBodyFlags(o);
    if (wasInWorld) addToWorld(o);
    for (uint64_t triggerId : o.triggers) {
        PhysicsObject* t = objects_->find(triggerId);
        if (!t || t->body != &body || !inWorld(*t)) continue;
        // Pairing rules depend on whether the body moves; let the broadphase re-pair.
        removeFromWorld(*t);
        addToWorld(*t);
    }
}

// ---- structure ----

Rigidbody* PhysicsWorld::findBodyFor(const Collider& collider) const {
    for (Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (Rigidbody* rb = kinds_->asBody(*c); rb && rb->world_ == this && rb->object_)
                return rb;
    return nullptr;
}

void PhysicsWorld::detach(Collider& collider) {
    if (!collider.holder_) return;
    PhysicsObject* holder = objects_->find(collider.holder_);
    collider.holder_ = 0;
    if (!holder) return;
    PhysicsObject& o = *holder;
    if (o.kind == PhysicsObject::Kind::Body) {
        for (Collider*& c : o.children)
            if (c == &collider) c = nullptr;
        o.shapeDirty = true;
        dirtyBodies_.push_back(o.id);
    } else {
        destroyObject(o.id);
    }
}

void PhysicsWorld::destroyObject(uint64_t id) {
    std::unique_ptr<PhysicsObject> o = objects_->take(id);
    if (!o) return;
    o->stopWatching();  // its component is leaving; the transform may go with it
    if (!inWorld(*o)) return;
    // Nothing may reach the components through Bullet any more.
    zonePass_->remove(*o);
    o->body = nullptr;
    o->collider = nullptr;
    o->children.clear();
    o->triggers.clear();
    leaving_.push_back(std::move(o));
}

void PhysicsWorld::flushRemovals() {
    if (leaving_.empty()) return;
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<const btCollisionObject*> bodies;
    proxies.reserve(leaving_.size());
    for (const auto& o : leaving_) {
        proxies.push_back(o->object->getBroadphaseHandle());
        if (o->kind == PhysicsObject::Kind::Body) bodies.push_back(o->object.get());
    }
    pairCache_->beginRemoval(std::move(proxies), dispatcher_.get());
    // What btDiscreteDynamicsWorld::removeRigidBody does, with one pass over its body list
    // instead of a search per body.
    std::sort(bodies.begin(), bodies.end());
    btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    int kept = 0;
    for (int i = 0; i < moving.size(); ++i)
        if (!std::binary_search(bodies.begin(), bodies.end(), moving[i]))
            moving[kept++] = moving[i];
    moving.resize(kept);
    for (const auto& o : leaving_) world_->btCollisionWorld::removeCollisionObject(o->object.get());
    pairCache_->endRemoval();
    leaving_.clear();
    objects_->compact();
}

void PhysicsWorld::place(Collider& collider) {
    detach(collider);
    Rigidbody* body = findBodyFor(collider);
    collider.attachedBody_ = body;
    if (body && !collider.isTrigger()) {
        PhysicsObject& o = *body->object_;
        o.children.push_back(&collider);
        o.shapeDirty = true;
        dirtyBodies_.push_back(o.id);
        collider.holder_ = o.id;
        return;
    }
    const uint64_t id = nextId_++;
    auto record = std::make_unique<PhysicsObject>(
        collider.isTrigger() ? PhysicsObject::Kind::Trigger : PhysicsObject::Kind::Static, id);
    record->collider = &collider;
    record->watch(collider.transform(), moved_);
    record->body = collider.isTrigger() ? body : nullptr;
    if (record->body) {
        std::erase_if(body->object_->triggers, [&](uint64_t t) { return !objects_->find(t); });
        body->object_->triggers.push_back(id);
    }
    collider.holder_ = id;
    buildObject(objects_->add(std::move(record)));
}

void PhysicsWorld::buildObject(PhysicsObject& o) {
    Collider& c = *o.collider;
    Transform& t = c.transform();
    const Vec3 scale = t.lossyScale();
    auto shape = c.makeShape(scale, *shapeCache_);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setUserPointer(&o);
    int flags = object->getCollisionFlags();
    if (o.kind == PhysicsObject::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= o.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->forceActivationState(o.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setWorldTransform(toBt(t.TransformPoint(c.center()), t.rotation()));
    object->setInterpolationWorldTransform(object->getWorldTransform());
    o.layers = layerBit(c.layer());
    o.syncedVersion = t.version();
    o.syncedScale = scale;
    o.shapes.clear();
    o.shapes.push_back(std::move(shape));
    o.object = std::move(object);
    o.shapeDirty = false;
    addToWorld(o);
}

void PhysicsWorld::rebuildBodyShape(PhysicsObject& o) {
    std::erase(o.children, nullptr);
    const bool wasInWorld = inWorld(o);
    if (wasInWorld) removeFromWorld(o);

    Transform& bt = o.body->transform();
    const Vec3 bodyPos = bt.position();
    const Quat toLocal = bt.rotation().inverse();
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    o.layers = 0;
    o.compound = false;
    if (o.children.empty()) {
        shapes.push_back(shapeCache_->empty());
    } else if (o.children.size() == 1 && &o.children[0]->gameObject() == &o.body->gameObject() &&
               o.children[0]->center() == Vec3{}) {
        shapes.push_back(o.children[0]->makeShape(bt.lossyScale(), *shapeCache_));
        o.layers = layerBit(o.children[0]->layer());
    } else {
        auto compound = std::make_shared<btCompoundShape>(o.children.size() > 8);
        for (Collider* c : o.children) {
            Transform& ct = c->transform();
            const Vec3 local = toLocal * (ct.TransformPoint(c->center()) - bodyPos);
            const Quat localRot = (toLocal * ct.rotation()).normalized();
            shapes.push_back(c->makeShape(ct.lossyScale(), *shapeCache_));
            compound->addChildShape(toBt(local, localRot), shapes.back().get());
            o.layers |= layerBit(c->layer());
        }
        shapes.push_back(std::move(compound));
        o.compound = true;
    }
    const bool fresh = !o.object;
    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get());
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserPointer(&o);
        // Bullet's gyroscopic term costs every tumbling body a step and changes nothing
        // visible for the game's boxes, balls and upright capsules.
        rigid->setFlags(rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        rigid->setWorldTransform(toBt(bodyPos, bt.rotation()));
        rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
        o.syncedVersion = bt.version();
        o.object = std::move(rigid);
    } else {
        rigidOf(o).setCollisionShape(shapes.back().get());
    }
    o.shapes = std::move(shapes);
    applyLayerTuning(o);
    o.syncedScale = bt.lossyScale();
    o.shapeDirty = false;
    applyBodyFlags(o);
    if (fresh) o.body->handOverTo(rigidOf(o));
    addToWorld(o);
}

void PhysicsWorld::applyBodyFlags(PhysicsObject& o) {
    Rigidbody& body = *o.body;
    btRigidBody& rb = rigidOf(o);
    const bool kinematic = body.isKinematic_;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);

    const float mass = kinematic ? 0.0f : std::max(body.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        const btCollisionShape* shape = rb.getCollisionShape();
        if (shape && shape->getShapeType() != EMPTY_SHAPE_PROXYTYPE)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-unit ball's
    }
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    rb.setDamping(dampingFromDrag(body.drag_), dampingFromDrag(body.angularDrag_));
    rb.setAngularFactor(body.freezeRotation_ ? 0.0f : 1.0f);
    if (body.useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(toBt(gravity_));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    if (kinematic) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
}

void PhysicsWorld::addToWorld(PhysicsObject& o) {
    if (!o.object || inWorld(o) || o.shapeDirty) return;
    // Before Bullet's broadphase meets it: its filter leaves this pass's pairs alone.
    zonePass_->add(o);
    // The broadphase keeps objects that cannot touch each other apart by these.
    const int group = static_cast<int>(o.layers);
    const int mask = static_cast<int>(matrix_.touchedBy(o.layers));
    if (o.kind == PhysicsObject::Kind::Body) {
        btRigidBody& rb = rigidOf(o);
        world_->addRigidBody(&rb, group, mask);
        // Adding resets gravity and activation; put this body's own back.
        rb.setGravity(o.body->useGravity() ? toBt(gravity_) : btVector3(0, 0, 0));
        if (o.body->isKinematic()) rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        world_->addCollisionObject(o.object.get(), group, mask);
    }
}

void PhysicsWorld::removeFromWorld(PhysicsObject& o) {
    if (!inWorld(o)) return;
    if (o.kind == PhysicsObject::Kind::Body)
        world_->removeRigidBody(&rigidOf(o));
    else
        world_->removeCollisionObject(o.object.get());
    zonePass_->remove(o);
}

void PhysicsWorld::resolve() {
    flushRemovals();
    applyChanges();
}

void PhysicsWorld::applyChanges(size_t budget) {
    if (refilterLayers_ != 0) {
        // Objects on the layers whose pairing changed are paired again; objects made since
        // join with the new matrix below.
        const LayerMask changed = refilterLayers_;
        refilterLayers_ = 0;
        objects_->forEach([&](PhysicsObject& o) {
            if (!inWorld(o) || (o.layers & changed) == 0) return;
            removeFromWorld(o);
            addToWorld(o);
        });
    }
    const auto inIdOrder = [](std::vector<uint64_t>& ids) {
        if (!std::is_sorted(ids.begin(), ids.end())) std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    };
    inIdOrder(dirtyColliders_);
    inIdOrder(dirtyBodies_);
    // With more than `budget` changes, those made first go now and the rest wait.
    uint64_t limit = std::numeric_limits<uint64_t>::max();
    if (dirtyColliders_.size() + dirtyBodies_.size() > budget) {
        auto c = dirtyColliders_.begin();
        auto b = dirtyBodies_.begin();
        for (size_t n = 0; n < budget; ++n) {
            if (b == dirtyBodies_.end() || (c != dirtyColliders_.end() && *c < *b))
                ++c;
            else
                ++b;
        }
        limit =
            std::min(c == dirtyColliders_.end() ? limit : *c, b == dirtyBodies_.end() ? limit : *b);
    }
    const auto takeBelow = [limit](std::vector<uint64_t>& dirty) {
        const auto end = std::lower_bound(dirty.begin(), dirty.end(), limit);
        std::vector<uint64_t> taken(dirty.begin(), end);
        dirty.erase(dirty.begin(), end);
        return taken;
    };
    while (true) {
        // Placing colliders marks their bodies; rebuilding bodies may mark colliders.
        inIdOrder(dirtyColliders_);
        inIdOrder(dirtyBodies_);
        const std::vector<uint64_t> colliders = takeBelow(dirtyColliders_);
        for (uint64_t id : colliders)
            if (Collider* c = liveCollider(id)) place(*c);
        inIdOrder(dirtyBodies_);
        const std::vector<uint64_t> bodies = takeBelow(dirtyBodies_);
        for (uint64_t id : bodies)
            if (PhysicsObject* o = objects_->find(id)) rebuildBodyShape(*o);
        if (colliders.empty() && bodies.empty()) break;
    }
}

// ---- stepping ----

void PhysicsWorld::syncObject(PhysicsObject& o) {
    if (!o.object) return;  // waits for its first build
    const bool isBody = o.kind == PhysicsObject::Kind::Body;
    Transform& t = *o.transform;
    const uint64_t version = t.version();
    if (version == o.syncedVersion) return;
    o.syncedVersion = version;
    if (t.lossyScale() != o.syncedScale) {
        if (isBody)
            rebuildBodyShape(o);
        else
            dirtyColliders_.push_back(o.collider->physicsId_);
        if (!isBody) return;
    }
    btCollisionObject& object = *o.object;
    object.setWorldTransform(isBody ? toBt(t.position(), t.rotation())
                                    : toBt(t.TransformPoint(o.collider->center()), t.rotation()));
    // Written transforms teleport: no velocity is made up from the jump.
    object.setInterpolationWorldTransform(object.getWorldTransform());
    if (isBody && o.isDynamic()) object.activate(true);
    if (inWorld(o)) world_->updateSingleAabb(&object);
}

void PhysicsWorld::SyncTransforms() {
    resolve();
    if (!moved_.empty()) {
        // In creation order, as a walk over every record would take them.
        std::vector<uint64_t> moved;
        moved.swap(moved_);
        std::sort(moved.begin(), moved.end());
        for (uint64_t id : moved) {
            PhysicsObject* o = objects_->find(id);
            if (!o) continue;  // gone since it moved
            o->clearMoveQueued();
            syncObject(*o);
        }
        moved.clear();
        if (moved_.empty()) moved_.swap(moved);  // keeps the storage
    }
    resolve();  // shapes whose scale changed
}

void PhysicsWorld::step(double scaledDelta) {
    lastSubSteps_ = 0;
    if (!(scaledDelta > 0)) return;
    accumulator_ += scaledDelta;
    while (accumulator_ + 1e-9 >= fixedStep_) {
        if (lastSubSteps_ == maxSubSteps_) {
            accumulator_ = 0;  // a stall is dropped, not caught up
            break;
        }
        accumulator_ -= fixedStep_;
        fixedStep();
        ++lastSubSteps_;
    }
}

void PhysicsWorld::fixedStep() {
    SyncTransforms();
    // Bodies outside Bullet meet nothing, so their velocities are not needed.
    btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i)
        static_cast<PhysicsObject*>(moving[i]->getUserPointer())->velocityBeforeStep =
            moving[i]->getLinearVelocity();
    world_->stepSimulation(static_cast<btScalar>(fixedStep_), 0, static_cast<btScalar>(fixedStep_));
    writeBack();
    deliver(tracker_->update(
        *dispatcher_, zonePass_->manifolds(), [this](uint64_t id) { return liveCollider(id); },
        [this](const Collider& c) { return heard(c); }));
}

void PhysicsWorld::writeBack() {
    // Bullet lets a body sleep after two seconds below its thresholds; a resting body here
    // sleeps after its delay, by running its clock faster.
    const auto extraRestFor = [this](double delay) {
        return delay > 0 ? static_cast<btScalar>(fixedStep_ * (2.0 / delay - 1.0)) : 0;
    };
    const btScalar worldExtraRest = extraRestFor(sleepDelay_);
    const auto write = [&](PhysicsObject& o) {
        btRigidBody& rb = rigidOf(o);
        const btScalar extraRest = o.sleepDelay < 0 ? worldExtraRest : extraRestFor(o.sleepDelay);
        if (extraRest > 0 && rb.getDeactivationTime() > 0)
            rb.setDeactivationTime(rb.getDeactivationTime() + extraRest);
        const btTransform& pose = rb.getWorldTransform();
        Transform& t = *o.transform;
        t.setPosition(fromBt(pose.getOrigin()));
        if (!o.body->freezeRotation()) t.setRotation(fromBt(pose.getRotation()));
        o.syncedVersion = t.version();
    };
    // Bullet's own list of the bodies in the world that can move: far shorter than the
    // records when a shatter leaves hundreds of static pieces. It is not in creation order,
    // so bodies with a parent go after the rest, in creation order (a body inside another
    // moves with it: its parent's pose must be written first).
    btAlignedObjectArray<btRigidBody*>& moving = world_->getNonStaticRigidBodies();
    nested_.clear();
    for (int i = 0; i < moving.size(); ++i) {
        btRigidBody& rb = *moving[i];
        if (rb.isStaticOrKinematicObject() || !rb.isActive()) continue;
        PhysicsObject& o = *static_cast<PhysicsObject*>(rb.getUserPointer());
        if (o.transform->parent())
            nested_.push_back(&o);
        else
            write(o);
    }
    std::sort(nested_.begin(), nested_.end(),
              [](const PhysicsObject* a, const PhysicsObject* b) { return a->id < b->id; });
    for (PhysicsObject* o : nested_) write(*o);
}

void PhysicsWorld::refreshReceivers(const Collider& c) {
    // Looked up for every event; the lists only change with the object tree.
    const uint64_t version = listenerVersion();
    if (c.receiversAt_ == version) return;
    GameObject& own = c.gameObject();
    GameObject& root = own.root();
    c.ownReceivers_ = &kinds_->receivers(own, version);
    c.rootReceivers_ = &root != &own ? &kinds_->receivers(root, version) : nullptr;
    c.receiversAt_ = version;
}

bool PhysicsWorld::answered(const Collider& receiver, Component::ContactCall call) {
    refreshReceivers(receiver);
    const auto answers = [&](const std::vector<Component*>* listed) {
        if (listed)
            for (const Component* c : *listed)
                if (c->answers(call)) return true;
        return false;
    };
    return answers(receiver.ownReceivers_) || answers(receiver.rootReceivers_);
}

template <class Call>
void PhysicsWorld::sendToCollider(Collider& receiver, Component::ContactCall kind,
                                  const Call& call) {
    // To the collider's object and, when different, its root.
    GameObject& own = receiver.gameObject();
    refreshReceivers(receiver);
    sendToObject(*receiver.ownReceivers_, own, kind, call);
    refreshReceivers(receiver);  // the calls may have changed the tree
    GameObject& root = own.root();
    if (receiver.rootReceivers_ && root.alive())
        sendToObject(*receiver.rootReceivers_, root, kind, call);
}

void PhysicsWorld::deliver(const std::vector<ContactEvent>& events) {
    using Phase = ContactEvent::Phase;
    using Call = Component::ContactCall;
    for (const ContactEvent& ev : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.a : ev.b;
            Collider* other = side == 0 ? ev.b : ev.a;
            if (!self || !other || !self->alive() || !other->alive()) break;
            if (ev.trigger) {
                const Call call = ev.phase == Phase::Enter  ? Call::TriggerEnter
                                  : ev.phase == Phase::Stay ? Call::TriggerStay
                                                            : Call::TriggerExit;
                // Still in memory until the end of the frame; an earlier call may destroy it.
                sendToCollider(*self, call, [&](Component& c) {
                    if (!other->alive()) return;
                    if (ev.phase == Phase::Enter) c.OnTriggerEnter(*other);
                    if (ev.phase == Phase::Stay) c.OnTriggerStay(*other);
                    if (ev.phase == Phase::Exit) c.OnTriggerExit(*other);
                });
                continue;
            }
            const Call call = ev.phase == Phase::Enter  ? Call::CollisionEnter
                              : ev.phase == Phase::Stay ? Call::CollisionStay
                                                        : Call::CollisionExit;
            if (!answered(*self, call)) continue;
            std::vector<ContactPoint> contacts = ev.contacts;
            if (side == 1)
                for (ContactPoint& p : contacts) p.normal = -p.normal;
            const float sign = side == 0 ? 1.0f : -1.0f;
            const Collision collision = collisionFor(*self, *other, std::move(contacts),
                                                     ev.relativeVelocity * sign, ev.impulse * sign);
            sendToCollider(*self, call, [&](Component& c) {
                if (ev.phase == Phase::Enter) c.OnCollisionEnter(collision);
                if (ev.phase == Phase::Stay) c.OnCollisionStay(collision);
                if (ev.phase == Phase::Exit) c.OnCollisionExit(collision);
            });
        }
    }
}

// ---- queries ----

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(const Vec3& center, float radius,
                                                       LayerMask mask) {
    SyncTransforms();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, Quat::identity()));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        LayerMask mask = 0;
        std::vector<Collider*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsObject* o =
                recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return o && o->kind != PhysicsObject::Kind::Trigger && (o->layers & mask) != 0;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* hit = firstIsProbe ? w1 : w0;
            const PhysicsObject* o = recordOf(hit->getCollisionObject());
            if (!o) return 0;
            Collider* c = o->colliderAt(firstIsProbe ? index1 : index0);
            if (c && !c->isTrigger() && (layerBit(c->layer()) & mask) != 0) found.push_back(c);
            return 0;
        }
    } callback;
    callback.probe = &probe;
    callback.mask = mask;
    world_->contactTest(&probe, callback);

    std::sort(callback.found.begin(), callback.found.end(),
              [](const Collider* a, const Collider* b) { return a->physicsId() < b->physicsId(); });
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()),
                         callback.found.end());
    return {callback.found.begin(), callback.found.end()};
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    if (direction == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    SyncTransforms();
    return castRay(origin, direction, maxDistance, mask, triggers);
}

std::vector<std::optional<RaycastHit>> PhysicsWorld::RaycastStatics(std::span<const Vec3> origins,
                                                                    const Vec3& direction,
                                                                    float maxDistance,
                                                                    LayerMask mask) {
    std::vector<std::optional<RaycastHit>> hits(origins.size());
    if (origins.empty() || direction == Vec3{} || !(maxDistance > 0)) return hits;
    SyncTransforms();
    for (size_t i = 0; i < origins.size(); ++i)
        hits[i] = castRay(origins[i], direction, maxDistance, mask, QueryTriggers::Ignore, true);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::castRay(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, LayerMask mask,
                                                QueryTriggers triggers, bool staticsOnly) {
    const Vec3 dir = direction.normalized();
    if (dir == Vec3{}) return std::nullopt;
    const float length = std::isinf(maxDistance) ? kUnlimitedRay : maxDistance;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * length);

    struct Callback : btCollisionWorld::RayResultCallback {
        LayerMask mask = 0;
        bool hitTriggers = false;
        bool staticsOnly = false;
        Collider* hit = nullptr;
        btVector3 normal{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const PhysicsObject* o =
                recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!o || (o->layers & mask) == 0) return false;
            if (staticsOnly) return o->kind == PhysicsObject::Kind::Static;
            return hitTriggers || o->kind != PhysicsObject::Kind::Trigger;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            const PhysicsObject* o = recordOf(r.m_collisionObject);
            if (!o) return m_closestHitFraction;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = o->colliderAt(child);
            if (!c || (layerBit(c->layer()) & mask) == 0 || (c->isTrigger() && !hitTriggers))
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } callback;
    callback.mask = mask;
    callback.hitTriggers = triggers == QueryTriggers::Collide;
    callback.staticsOnly = staticsOnly;
    world_->rayTest(from, to, callback);
    if (!callback.hit) return std::nullopt;

    RaycastHit hit;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBt(callback.normal.normalized());
    hit.collider = callback.hit;
    return hit;
}

}  // namespace icetag
