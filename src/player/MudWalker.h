#pragma once

#include "platform/core/Engine.h"

namespace icetag {

// An AI character that mud slows down: it takes the mud's footprints and slows by the factor
// until its own speed reset.
class MudWalker {
  public:
    virtual void WalkIntoMud(const Prefab& leftFootPrint, const Prefab& rightFootPrint,
                             float speedFactor) = 0;

  protected:
    ~MudWalker() = default;
};

}  // namespace icetag
