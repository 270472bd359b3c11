#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace icetag {

class Collider;

// One change or continuation of a collider pair's contact, seen from `a` (the collider
// registered first). Contact normals point towards `a`.
struct ContactEvent {
    enum class Phase { Enter, Stay, Exit };
    Phase phase = Phase::Enter;
    bool trigger = false;
    // Plain pointers: events live within one step, and nothing is freed before the frame
    // ends; a collider destroyed by an earlier call is no longer alive().
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity;  // b's velocity relative to a's
    Vec3 impulse;           // applied on a
};

// Turns Bullet's contact manifolds into one enter, stays and one exit per collider pair.
// Manifolds may lose their points for a step while bodies jitter; a pair is only ended once
// it has been without points for more than `graceSteps` steps in a row. A pair whose bodies
// both sleep goes on without stay events until one wakes. Events come in pair order.
class ContactTracker {
  public:
    using Lookup = std::function<Collider*(uint64_t id)>;
    // Whether anything on the collider's side would hear an event. Pairs nobody hears are
    // not tracked: a listener that arrives during a contact hears it begin.
    using Listens = std::function<bool(const Collider&)>;

    explicit ContactTracker(int graceSteps = 1) : graceSteps_(graceSteps) {}

    // Reads the manifolds after a step, the dispatcher's and `extra` (kept elsewhere);
    // `lookup` returns the collider registered under an id, or null once it has left the
    // world (such pairs end silently).
    std::vector<ContactEvent> update(btDispatcher& dispatcher,
                                     std::span<btPersistentManifold* const> extra,
                                     const Lookup& lookup, const Listens& listens);
    size_t pairCount() const { return pairs_.size(); }

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Pair {
        Key key;
        bool trigger = false;
        int missing = 0;  // steps in a row without contact points
    };
    struct Touch {
        Key key;
        bool awake = false;
        bool heard = false;
        bool tracked = false;  // matches a pair tracked before
        ContactEvent event;
    };
    // Where this step's touch of `key` is, adding it when new: an open-addressing table
    // emptied by stamping, so a step allocates nothing once it has grown.
    size_t touchFor(const Key& key, bool& fresh);
    static constexpr size_t kNoTouch = static_cast<size_t>(-1);
    size_t findTouch(const Key& key) const;
    void read(const btPersistentManifold& manifold, const Listens& listens);
    struct Slot {
        Key key;
        uint64_t stamp = 0;
        size_t touch = 0;
    };

    int graceSteps_;
    uint64_t step_ = 0;
    std::vector<Pair> pairs_;  // tracked pairs, in key order
    std::vector<Pair> nextPairs_;
    std::vector<Touch> touching_;    // scratch, kept to reuse its storage
    std::vector<Touch*> ordered_;    // this step's new touches, in key order
    std::vector<size_t> pairTouch_;  // each tracked pair's touch this step, or kNoTouch
    std::vector<Slot> slots_;
};

}  // namespace icetag
