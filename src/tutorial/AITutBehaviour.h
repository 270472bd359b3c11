#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class MeshRenderer;
class NavMeshAgent;

// A scripted character of the tutorials: walks to its target when told to, and on arrival
// breaks the ice of a frozen friend it was sent to, or moves the hint sequence on. In the
// classic tutorial it then turns back to where it started; one with `shouldMove` walks there
// and moves the hints on again. Standing, it faces the player.
class AITutBehaviour : public Component {
  public:
    static constexpr float kDampTime = 0.1f;
    static constexpr float kArrivalDistance = 1;

    Ref<NavMeshAgent> nma;
    Ref<GameObject> target;
    bool canMove = false;
    bool shouldMove = false;
    Ref<Animator> animator;
    Ref<GameObject> player;
    Ref<GameObject> startPos;
    Ref<MeshRenderer> iceMesh;
    int moveValue = 0;

    void Start() override;
    void Update() override;
    const OperationTable& operations() const override;

    void OnChangeTarget();
    // Frozen in a visible block of ice (the object's last child): a frozen character stays
    // where it is, whatever it was told.
    bool frozen() const;

  private:
    void arrive();
    void facePlayer();
    void damp(float value);
};

}  // namespace icetag
