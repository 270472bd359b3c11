// Ice pickups of the knock-out stages: the first pair of a stage, and AI characters sent to
// the current pair.
#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"

namespace icetag {
namespace {

constexpr double kAddIcePickUpDelaySeconds = 5;
constexpr int kAssignmentsMin = 5, kAssignmentsMax = 15;

}  // namespace

Ref<GameObject> GameController::PlaceIcePickUp() {
    if (iceCubeSpawnPoints.empty() || !iceCubeCollectable) return nullptr;
    const Ref<GameObject>& point = iceCubeSpawnPoints[static_cast<size_t>(
        engine().random().Range(0, static_cast<int>(iceCubeSpawnPoints.size())))];
    if (!point) return nullptr;
    return engine().Instantiate(iceCubeCollectable, point->transform().position(),
                                Quat::identity());
}

void GameController::ParentToArena(const Ref<GameObject>& pickUp) {
    if (!pickUp || spawnLevelIndex < 0 || static_cast<size_t>(spawnLevelIndex) >= envLevels.size())
        return;
    if (const auto& arena = envLevels[static_cast<size_t>(spawnLevelIndex)])
        pickUp->transform().setParent(&arena->transform());
}

void GameController::SpawnIceCollectable() {
    newIcePickUp = PlaceIcePickUp();
    newIcePickUp2 = PlaceIcePickUp();
    ParentToArena(newIcePickUp);
    ParentToArena(newIcePickUp2);
    Invoke("AddIcePickUp", kAddIcePickUpDelaySeconds);
}

void GameController::AddIcePickUp() {
    // A late call from a collector's routine can fall between stages, while the roster is being
    // rebuilt; and with fewer than two entries there is no AI to send.
    if (!game_started || iceAttacks.size() < 2) return;
    const int count = engine().random().Range(kAssignmentsMin, kAssignmentsMax);
    const int last = static_cast<int>(iceAttacks.size()) - 1;
    for (int k = 0; k < count - 1; ++k) {
        const int a = engine().random().Range(1, last);
        const int b = engine().random().Range(1, last);
        if (IceAttack* entry = iceAttacks[static_cast<size_t>(a)].get())
            entry->icePickUp = newIcePickUp;
        if (IceAttack* entry = iceAttacks[static_cast<size_t>(b)].get())
            entry->icePickUp = newIcePickUp2;
    }
}

void GameController::RemoveIcePickUp() {
    for (const Ref<IceAttack>& entry : iceAttacks)
        if (entry) entry->icePickUp = nullptr;
}

}  // namespace icetag
