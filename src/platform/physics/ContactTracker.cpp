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

// The table index is taken from the low bits, so the shift brings better mixed higher bits of the
// product down into them.
size_t hashOf(const std::pair<uint64_t, uint64_t>& k) {
    return size_t((k.first * 0x9E3779B97F4A7C15ull ^ k.second) * 0xC2B2AE3D27D4EB4Full >> 17);
}
}  // namespace

size_t ContactTracker::touchFor(const Key& key, bool& fresh) {
    // At most half the slots are ever filled, so probing always reaches a free one. With 64 slots
    // and 32 touches held, 2 * 33 = 66 exceeds 64 and the table grows to 128; sizes stay powers of
    // two, as the index masks require.
    if (slots_.size() < 2 * (touching_.size() + 1)) {
        // Grows to twice the touches at least; the touches made so far go in again.
        slots_.assign(std::max<size_t>(64, slots_.size() * 2), Slot{});
        for (size_t i = 0; i < touching_.size(); ++i) {
            size_t at = hashOf(touching_[i].key) & (slots_.size() - 1);
            while (slots_[at].stamp == step_) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = {touching_[i].key, step_, i};
        }
    }
    size_t at = hashOf(key) & (slots_.size() - 1);
    // A slot stamped in an earlier step counts as free, so stale keys are never compared.
    while (slots_[at].stamp == step_) {
        if (slots_[at].key == key) {
            fresh = false;
            return slots_[at].touch;
        }
        at = (at + 1) & (slots_.size() - 1);
    }
    fresh = true;
    // The slot stores an index, since touching_ may move its elements as it grows.
    slots_[at] = {key, step_, touching_.size()};
    touching_.emplace_back().key = key;
    return touching_.size() - 1;
}

size_t ContactTracker::findTouch(const Key& key) const {
    if (slots_.empty()) return kNoTouch;
    for (size_t at = hashOf(key) & (slots_.size() - 1); slots_[at].stamp == step_;
         at = (at + 1) & (slots_.size() - 1))
        if (slots_[at].key == key) return slots_[at].touch;
    return kNoTouch;
}

void ContactTracker::read(const btPersistentManifold& m, const Listens& listens) {
    const int points = m.getNumContacts();
    if (points == 0) return;
    const PhysicsObject* o0 = recordOf(m.getBody0());
    const PhysicsObject* o1 = recordOf(m.getBody1());
    if (!o0 || !o1) return;
    if (!o0->compound && !o1->compound) {
        // One collider on each side: a pair nobody hears is dropped here, whole.
        const Collider* c0 = o0->colliderAt(-1);
        const Collider* c1 = o1->colliderAt(-1);
        if (!c0 || !c1 || (!listens(*c0) && !listens(*c1))) return;
    }
    const bool awake = m.getBody0()->isActive() || m.getBody1()->isActive();
    // The points of a manifold mostly belong to one collider pair: its touch is looked up
    // once for the run.
    const Collider* lastC0 = nullptr;
    const Collider* lastC1 = nullptr;
    size_t touchAt = 0;
    bool unseen = false;  // a trigger that does not meet the other collider
    for (int j = 0; j < points; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        Collider* c0 = o0->colliderAt(pt.m_index0);
        Collider* c1 = o1->colliderAt(pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool swap = c1->physicsId() < c0->physicsId();
        if (c0 != lastC0 || c1 != lastC1) {
            lastC0 = c0;
            lastC1 = c1;
            unseen = !c0->triggerMeets(*c1) || !c1->triggerMeets(*c0);
            if (unseen) continue;
            const Key key = swap ? Key{c1->physicsId(), c0->physicsId()}
                                 : Key{c0->physicsId(), c1->physicsId()};
            bool fresh = false;
            touchAt = touchFor(key, fresh);
            if (fresh) {
                Touch& t = touching_[touchAt];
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
        if (unseen) continue;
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

std::vector<ContactEvent> ContactTracker::update(btDispatcher& dispatcher,
                                                 std::span<btPersistentManifold* const> extra,
                                                 const Lookup& lookup, const Listens& listens) {
    touching_.clear();
    ++step_;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) read(*dispatcher.getManifoldByIndexInternal(i), listens);
    for (const btPersistentManifold* m : extra) read(*m, listens);

    // The pairs tracked before are in key order; this step's touches are matched to them
    // through the table, so only the heard touches that are new need sorting (few on most
    // steps).
    pairTouch_.assign(pairs_.size(), kNoTouch);
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (const size_t at = findTouch(pairs_[i].key); at != kNoTouch) {
            pairTouch_[i] = at;
            touching_[at].tracked = true;
        }
    ordered_.clear();
    for (Touch& t : touching_)
        if (!t.tracked && t.heard) ordered_.push_back(&t);
    std::sort(ordered_.begin(), ordered_.end(),
              [](const Touch* x, const Touch* y) { return x->key < y->key; });
    std::vector<ContactEvent> out;
    nextPairs_.clear();
    // Both in key order, walked together: the events come out in pair order.
    auto touch = ordered_.begin();
    for (size_t i = 0; touch != ordered_.end() || i < pairs_.size();) {
        if (i == pairs_.size() || (touch != ordered_.end() && (*touch)->key < pairs_[i].key)) {
            Touch& t = **touch++;
            if (!t.heard) continue;
            nextPairs_.push_back({t.key, t.event.trigger, 0});
            t.event.phase = ContactEvent::Phase::Enter;
            out.push_back(std::move(t.event));
            continue;
        }
        Pair p = pairs_[i];
        const size_t at = pairTouch_[i++];
        if (at != kNoTouch) {
            Touch& t = touching_[at];
            // A pair tracked before may have lost its listener while it still touches.
            if (!t.heard) {
                nextPairs_.push_back(p);
                continue;
            }
            nextPairs_.push_back({p.key, p.trigger, 0});
            if (!t.awake) continue;  // resting: no news
            t.event.phase = ContactEvent::Phase::Stay;
            out.push_back(std::move(t.event));
            continue;
        }
        Collider* a = lookup(p.key.first);
        Collider* b = lookup(p.key.second);
        if (!a || !b) continue;
        if (++p.missing <= graceSteps_) {
            nextPairs_.push_back(p);
            continue;
        }
        if (!listens(*a) && !listens(*b)) continue;
        ContactEvent& ev = out.emplace_back();
        ev.phase = ContactEvent::Phase::Exit;
        ev.trigger = p.trigger;
        ev.a = a;
        ev.b = b;
    }
    pairs_.swap(nextPairs_);
    return out;
}

}  // namespace icetag
