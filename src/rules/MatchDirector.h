#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "rules/MatchState.h"

namespace icetag {

class IceAttack;

// The match as the characters, the arena's pieces and the menus reach it: they read its state
// and report what happened to them; the director decides what follows. `GameController`
// implements it and registers as it does under its own name.
class MatchDirector : public Component {
  public:
    static MatchDirector* instance() { return Singleton<MatchDirector>::Get(); }

    virtual const MatchState& state() const = 0;

    // A character with an ice attack was switched on: it joins the roster.
    virtual void JoinRoster(IceAttack& attack) = 0;
    // Classic freezes by touch: a hider frozen, a frozen hider thawed by a friend. The seeker's
    // catch of the player is no freeze of a hider and is not counted.
    virtual void HiderFrozen() = 0;
    virtual void HiderRescued() = 0;
    // A burst of the player's ball: the freeze count shows the player's score.
    virtual void PlayerScored(int score) = 0;
    // A character reached the running stage's quota.
    virtual void CharacterQualified() = 0;

    // Ice pickups: a new pickup at a random pickup point, kept as the director's first or
    // second one; pickups hidden with the arena; the pair replaced or taken away.
    virtual Ref<GameObject> PlaceNewIcePickUp() = 0;
    virtual Ref<GameObject> PlaceNewIcePickUp2() = 0;
    virtual void ParentToArena(const Ref<GameObject>& pickUp) = 0;
    virtual void AddIcePickUp() = 0;
    virtual void RemoveIcePickUp() = 0;

    // The knock-out mode's button.
    virtual void OnClickHide() = 0;
};

}  // namespace icetag
