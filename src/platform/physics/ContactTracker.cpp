#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObject.h"

namespace icetag {

namespace {
const PhysicsObject* recordOf(const btCollisionObject* object) {
    return static_cast<const PhysicsObject*>(object->getUserPointer());
}
}  // namespace

std::vector<ContactEvent> ContactTracker::update(btDispatcher& dispatcher, const Lookup& lookup) {
    std::map<Key, ContactEvent> touching;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysicsObject* o0 = recordOf(m->getBody0());
        const PhysicsObject* o1 = recordOf(m->getBody1());
        if (!o0 || !o1) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = o0->colliderAt(pt.m_index0);
            Collider* c1 = o1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->physicsId() < c0->physicsId();
            const Key key = swap ? Key{c1->physicsId(), c0->physicsId()}
                                 : Key{c0->physicsId(), c1->physicsId()};
            auto [it, fresh] = touching.try_emplace(key);
            ContactEvent& ev = it->second;
            if (fresh) {
                ev.a = swap ? c1 : c0;
                ev.b = swap ? c0 : c1;
                ev.trigger = c0->isTrigger() || c1->isTrigger();
                const btVector3& va = (swap ? o1 : o0)->velocityBeforeStep;
                const btVector3& vb = (swap ? o0 : o1)->velocityBeforeStep;
                ev.relativeVelocity = fromBt(vb - va);
            }
            if (ev.trigger) continue;
            // Bullet's normal points from body 1 towards body 0.
            const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            const btVector3 at = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            ev.contacts.push_back({fromBt(at), fromBt(normal), pt.getDistance()});
            ev.impulse += fromBt(normal * pt.getAppliedImpulse());
        }
    }

    std::map<Key, ContactEvent> changes;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        auto now = touching.find(it->first);
        if (now != touching.end()) {
            it->second.missing = 0;
            now->second.phase = ContactEvent::Phase::Stay;
            changes.emplace(it->first, std::move(now->second));
            touching.erase(now);
            ++it;
            continue;
        }
        Collider* a = lookup(it->first.first);
        Collider* b = lookup(it->first.second);
        if (!a || !b) {
            it = pairs_.erase(it);
            continue;
        }
        if (++it->second.missing > graceSteps_) {
            ContactEvent ev;
            ev.phase = ContactEvent::Phase::Exit;
            ev.trigger = it->second.trigger;
            ev.a = a;
            ev.b = b;
            changes.emplace(it->first, std::move(ev));
            it = pairs_.erase(it);
            continue;
        }
        ++it;
    }
    for (auto& [key, ev] : touching) {
        ev.phase = ContactEvent::Phase::Enter;
        pairs_[key] = Pair{ev.trigger, 0};
        changes.emplace(key, std::move(ev));
    }

    std::vector<ContactEvent> out;
    out.reserve(changes.size());
    for (auto& [key, ev] : changes) out.push_back(std::move(ev));
    return out;
}

}  // namespace icetag
