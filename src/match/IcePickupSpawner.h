#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class GameController;

// The ice pickups of a knock-out stage: placed at random pickup points of the built arena,
// hidden with it, and the AI characters sent to the current pair.
class IcePickupSpawner {
  public:
    explicit IcePickupSpawner(GameController& director) : director_(director) {}

    // A copy of the pickup at a random pickup point of the built arena; none without points.
    Ref<GameObject> PlaceIcePickUp();
    // Makes a pickup a child of the current arena, so that it is hidden with it.
    void ParentToArena(const Ref<GameObject>& pickUp);
    // The stage's first pair.
    void SpawnIceCollectable();
    void AddIcePickUp();
    void RemoveIcePickUp();

  private:
    GameController& director_;
};

}  // namespace icetag
