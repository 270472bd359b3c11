#include "match/IcePickupSpawner.h"

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "platform/core/Random.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"

namespace icetag {
namespace {

constexpr double kAddIcePickUpDelaySeconds = 5;
constexpr int kAssignmentsMin = 5, kAssignmentsMax = 15;

}  // namespace

Ref<GameObject> IcePickupSpawner::PlaceIcePickUp() {
    const std::vector<Ref<GameObject>>& points = director_.iceCubeSpawnPoints;
    if (points.empty() || !director_.iceCubeCollectable) return nullptr;
    Engine& engine = director_.engine();
    const Ref<GameObject>& point =
        points[static_cast<size_t>(engine.random().Range(0, static_cast<int>(points.size())))];
    if (!point) return nullptr;
    return engine.Instantiate(director_.iceCubeCollectable, point->transform().position(),
                              Quat::identity());
}

void IcePickupSpawner::ParentToArena(const Ref<GameObject>& pickUp) {
    const int arena = director_.spawnLevelIndex;
    if (!pickUp || arena < 0 || static_cast<size_t>(arena) >= director_.envLevels.size()) return;
    if (const auto& root = director_.envLevels[static_cast<size_t>(arena)])
        pickUp->transform().setParent(&root->transform());
}

void IcePickupSpawner::SpawnIceCollectable() {
    director_.newIcePickUp = PlaceIcePickUp();
    director_.newIcePickUp2 = PlaceIcePickUp();
    ParentToArena(director_.newIcePickUp);
    ParentToArena(director_.newIcePickUp2);
    director_.Invoke("AddIcePickUp", kAddIcePickUpDelaySeconds);
}

void IcePickupSpawner::AddIcePickUp() {
    // A late call from a collector's routine can fall between stages, while the roster is being
    // rebuilt; and with fewer than two entries there is no AI to send.
    const std::vector<Ref<IceAttack>>& roster = director_.iceAttacks;
    if (!director_.game_started || roster.size() < 2) return;
    Random& random = director_.engine().random();
    const int count = random.Range(kAssignmentsMin, kAssignmentsMax);
    const int last = static_cast<int>(roster.size()) - 1;
    for (int k = 0; k < count - 1; ++k) {
        const int a = random.Range(1, last);
        const int b = random.Range(1, last);
        if (IceAttack* entry = roster[static_cast<size_t>(a)].get())
            entry->SendToPickUp(director_.newIcePickUp);
        if (IceAttack* entry = roster[static_cast<size_t>(b)].get())
            entry->SendToPickUp(director_.newIcePickUp2);
    }
}

void IcePickupSpawner::RemoveIcePickUp() {
    for (const Ref<IceAttack>& entry : director_.iceAttacks)
        if (entry) entry->ForgetPickUp();
}

}  // namespace icetag
