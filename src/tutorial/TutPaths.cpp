/*
 * Replans the route from this object to the target on a timer and redraws the line from the stored
 * corners on each update that has a target.
 */
#include "tutorial/TutPaths.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/render/LineRenderer.h"

namespace icetag {

void TutPaths::Start() {
    path = NavPath{};
    elapsed = 0;
}

void TutPaths::Update() {
    if (!target) return;
    elapsed += static_cast<float>(engine().time().scaledDeltaTime());
    if (elapsed > kReplanSeconds) {
        // Subtracting keeps the remainder: 1.05 s leaves 0.05 s, so the plans do not drift later.
        elapsed -= kReplanSeconds;
        path = engine().service<NavigationWorld>().CalculatePath(transform().position(),
                                                                 target->transform().position());
    }
    if (!lineRenderer) return;
    lineRenderer->setPositionCount(static_cast<int>(path.corners.size()));
    if (path.corners.size() < 2) return;
    for (size_t i = 0; i < path.corners.size(); ++i)
        lineRenderer->SetPosition(static_cast<int>(i), path.corners[i] + Vec3{0, kLineLift, 0});
}

}  // namespace icetag
