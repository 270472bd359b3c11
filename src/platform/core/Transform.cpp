/*
 * Composes world poses from local ones by walking up the parents, and converts world values back
 * to local ones when they are set. Nothing is cached, so a parent's move needs no update of its
 * children's stored values. Writes end in moved(), which bumps the version and reaches watchers
 * below through per-subtree counts. Those counts must stay exact on every ancestor, so attaching,
 * detaching, watching and unwatching all adjust the whole chain upwards.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace icetag {

namespace {
// Scale components smaller than 1e-8 in magnitude are replaced by 1e-8, so dividing 1 by a zero
// scale gives about 1e8 and not infinity.
Vec3 divide(const Vec3& a, const Vec3& s) {
    auto safe = [](float v) { return std::abs(v) < 1e-8f ? 1e-8f : v; };
    return {a.x / safe(s.x), a.y / safe(s.y), a.z / safe(s.z)};
}
}  // namespace

Transform::WorldPose Transform::worldPose() const {
    // The same steps as position(), rotation() and lossyScale() each take, with the parents'
    // pose worked out once instead of once per value and level.
    if (!parent_) return {localPosition_, localRotation_, localScale_};
    const WorldPose p = parent_->worldPose();
    // Scale, then rotate, then translate: under an unrotated parent at x = 1 with scale 2, a local
    // x of 3 becomes 2 * 3 + 1 = 7.
    return {p.rotation * scale(p.scale, localPosition_) + p.position,
            (p.rotation * localRotation_).normalized(), scale(p.scale, localScale_)};
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const WorldPose p = parent_->worldPose();
    return p.rotation * scale(p.scale, localPosition_) + p.position;
}

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return (parent_->rotation() * localRotation_).normalized();
}

void Transform::setRotation(const Quat& world) {
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * world).normalized() : world);
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    return scale(parent_->lossyScale(), localScale_);
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    moved();
}

void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = q.normalized();
    moved();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    moved();
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    Vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left as it
    // was.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const WorldPose w = worldPose();
    return w.rotation * scale(w.scale, local) + w.position;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const WorldPose w = worldPose();
    // Undoes TransformPoint() in reverse order: translation, rotation, then scale.
    return divide(w.rotation.inverse() * (world - w.position), w.scale);
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Starts at the new parent itself, so parenting to oneself is refused too, before anything has
    // changed.
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("a transform cannot become its own descendant");
    // Read before detaching, because these values are composed through the old parents.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    detachFromParent();
    owner_.engine().noteStructureChange();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The new ancestors take over the watcher count of the whole moved subtree, as
        // detachFromParent() took it from the old ones.
        for (Transform* p = parent_; p; p = p->parent_) p->watchedInSubtree_ += watchedInSubtree_;
    }
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Written directly, since the moved() below reports it, as it does a reparenting that
        // keeps the local pose.
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    moved();
}

// Leaves the local pose alone and tells no watcher; setParent() does that once the new place is
// settled.
void Transform::detachFromParent() {
    if (!parent_) return;
    for (Transform* p = parent_; p; p = p->parent_) p->watchedInSubtree_ -= watchedInSubtree_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::watch(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    addWatched(1);
}

void Transform::unwatch(TransformWatcher& watcher) {
    const auto it = std::find(watchers_.begin(), watchers_.end(), &watcher);
    // A watcher that was not registered must not lower the counts.
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    addWatched(-1);
}

void Transform::addWatched(int64_t count) {
    for (Transform* t = this; t; t = t->parent_) t->watchedInSubtree_ += count;
}

// Descendants' own versions stay untouched because version() adds up the parents'. A zero count
// spares unwatched subtrees the walk.
void Transform::moved() {
    ++version_;
    if (watchedInSubtree_ != 0) tellWatchers();
}

void Transform::tellWatchers() {
    // Only the branches that hold watchers are walked.
    for (TransformWatcher* w : watchers_) w->transformMoved();
    for (Transform* c : children_)
        if (c->watchedInSubtree_ != 0) c->tellWatchers();
}

Transform& Transform::child(size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " of " +
                                std::to_string(children_.size()));
    return *children_[index];
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace icetag
