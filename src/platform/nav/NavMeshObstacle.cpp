/*
 * Registers the obstacle with the NavigationWorld while it is enabled and tells that world when
 * its shape changes; the carving itself is done there.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"

namespace icetag {

NavMeshObstacle::~NavMeshObstacle() {
    if (world_) world_->removeObstacle(*this);
}

void NavMeshObstacle::OnEnable() { engine().service<NavigationWorld>().addObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    if (world_) world_->removeObstacle(*this);
}

// Setters store the value before calling this, and the world carves again on its next step, so
// several changes cost one update.
void NavMeshObstacle::changed() {
    if (world_) world_->obstacleChanged(*this);
}

void NavMeshObstacle::setShape(Shape s) {
    shape_ = s;
    changed();
}

void NavMeshObstacle::setCenter(const Vec3& c) {
    center_ = c;
    changed();
}

void NavMeshObstacle::setSize(const Vec3& s) {
    size_ = s;
    changed();
}

void NavMeshObstacle::setRadius(float r) {
    radius_ = r;
    changed();
}

void NavMeshObstacle::setHeight(float h) {
    height_ = h;
    changed();
}

}  // namespace icetag
