#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavPath.h"

namespace icetag {

class LineRenderer;

// The line on the ground from the tutorial player to where the tutorial wants it to go: the
// navigation path to `target`, planned again about once a second. Without a target the line
// is left as it is.
class TutPaths : public Component {
  public:
    static constexpr float kReplanSeconds = 1;
    // The line floats this far above the path, clear of the floor it lies on.
    static constexpr float kLineLift = 0.12f;

    Ref<GameObject> target;
    NavPath path;
    float elapsed = 0;
    Ref<LineRenderer> lineRenderer;

    void Start() override;
    void Update() override;
};

}  // namespace icetag
