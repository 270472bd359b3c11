#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace icetag {

class GameObject;

// Hears of every write to a watched transform or to one of its parents, reparenting included.
// Called during the write: it may note the move, not change the hierarchy.
class TransformWatcher {
  public:
    virtual void transformMoved() = 0;

  protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a scene object relative to its parent, and its place in the
// hierarchy. World values are composed through the parents on every read.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(Quat::euler(degrees)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3::up());
    void Translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDegrees) {
        setLocalRotation(localRotation_ * Quat::euler(eulerDegrees));
    }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when `keepWorld` (the default of game engines), else the local one.
    void setParent(Transform* newParent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    Transform& child(size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    size_t siblingIndex() const;
    Transform& root();

    // `watcher` hears of moves until unwatch(), which it must call before this transform goes.
    // Physics keeps its bodies and colliders in step this way, at no cost for the rest.
    void watch(TransformWatcher& watcher);
    void unwatch(TransformWatcher& watcher);

    // Bumped by every write to this transform or any of its parents'.
    uint64_t version() const {
        uint64_t v = version_;
        for (const Transform* p = parent_; p; p = p->parent_) v += p->version_;
        return v;
    }

  private:
    friend class GameObject;
    friend class Engine;
    void detachFromParent();
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    WorldPose worldPose() const;
    // Bumps the version and tells the watchers of this transform and those below it.
    void moved();
    void tellWatchers();
    void addWatched(int64_t count);

    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t version_ = 0;
    std::vector<TransformWatcher*> watchers_;
    int64_t watchedInSubtree_ = 0;  // watchers on this transform and every one below it
};

}  // namespace icetag
