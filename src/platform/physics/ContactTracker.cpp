#include "platform/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsObject.h"

namespace icetag {

namespace {
const PhysicsObject* recordOf(const btCollisionObject* object) {
    return static_cast<const PhysicsObject*>(object->getUserPointer());
}
}  // namespace

std::vector<ContactEvent> ContactTracker::update(btDispatcher& dispatcher, const Lookup& lookup,
                                                 const Listens& listens) {
    touching_.clear();
    touchIndex_.clear();
    ++step_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const PhysicsObject* o0 = recordOf(m->getBody0());
        const PhysicsObject* o1 = recordOf(m->getBody1());
        if (!o0 || !o1) continue;
        if (!o0->compound && !o1->compound) {
            // One collider on each side: a pair nobody hears is dropped here, whole.
            const Collider* c0 = o0->colliderAt(-1);
            const Collider* c1 = o1->colliderAt(-1);
            if (!c0 || !c1 || (!listens(*c0) && !listens(*c1))) continue;
        }
        const bool awake = m->getBody0()->isActive() || m->getBody1()->isActive();
        // The points of a manifold mostly belong to one collider pair: its touch is looked up
        // once for the run.
        const Collider* lastC0 = nullptr;
        const Collider* lastC1 = nullptr;
        size_t touchAt = 0;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* c0 = o0->colliderAt(pt.m_index0);
            Collider* c1 = o1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->physicsId() < c0->physicsId();
            if (c0 != lastC0 || c1 != lastC1) {
                lastC0 = c0;
                lastC1 = c1;
                const Key key = swap ? Key{c1->physicsId(), c0->physicsId()}
                                     : Key{c0->physicsId(), c1->physicsId()};
                auto [at, fresh] = touchIndex_.try_emplace(key, touching_.size());
                touchAt = at->second;
                if (fresh) {
                    Touch& t = touching_.emplace_back();
                    t.key = key;
                    t.heard = listens(*c0) || listens(*c1);
                    ContactEvent& ev = t.event;
                    ev.trigger = c0->isTrigger() || c1->isTrigger();
                    if (t.heard) {
                        ev.a = swap ? c1 : c0;
                        ev.b = swap ? c0 : c1;
                        const btVector3& va = (swap ? o1 : o0)->velocityBeforeStep;
                        const btVector3& vb = (swap ? o0 : o1)->velocityBeforeStep;
                        ev.relativeVelocity = fromBt(vb - va);
                    }
                }
            }
            Touch& t = touching_[touchAt];
            t.awake |= awake;
            if (t.event.trigger || !t.heard) continue;
            // Bullet's normal points from body 1 towards body 0.
            const btVector3 normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            t.event.contacts.push_back({fromBt(point), fromBt(normal), pt.getDistance()});
            t.event.impulse += fromBt(normal * pt.getAppliedImpulse());
        }
    }

    // Events are made in place and put in pair order by index.
    std::vector<std::pair<Key, ContactEvent*>> changes;
    std::vector<ContactEvent> exits;
    for (Touch& t : touching_) {
        if (!t.heard) {
            // A pair tracked before may have lost its listener while it still touches.
            if (auto it = pairs_.find(t.key); it != pairs_.end()) it->second.seen = step_;
            continue;
        }
        auto [it, fresh] = pairs_.try_emplace(t.key, Pair{t.event.trigger, 0, 0});
        it->second.missing = 0;
        it->second.seen = step_;
        if (!fresh && !t.awake) continue;  // resting: no news
        t.event.phase = fresh ? ContactEvent::Phase::Enter : ContactEvent::Phase::Stay;
        changes.emplace_back(t.key, &t.event);
    }
    exits.reserve(pairs_.size());  // no reallocation: `changes` points into it
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen == step_) {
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
            if (!listens(*a) && !listens(*b)) {
                it = pairs_.erase(it);
                continue;
            }
            ContactEvent& ev = exits.emplace_back();
            ev.phase = ContactEvent::Phase::Exit;
            ev.trigger = it->second.trigger;
            ev.a = a;
            ev.b = b;
            changes.emplace_back(it->first, &ev);
            it = pairs_.erase(it);
            continue;
        }
        ++it;
    }
    std::sort(changes.begin(), changes.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ContactEvent> out;
    out.reserve(changes.size());
    for (auto& [key, ev] : changes) out.push_back(std::move(*ev));
    return out;
}

}  // namespace icetag
