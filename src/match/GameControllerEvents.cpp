// What the characters and the arena report to the director.
#include "combat/IceAttack.h"
#include "match/GameController.h"

namespace icetag {

void GameController::JoinRoster(IceAttack& attack) { iceAttacks.emplace_back(&attack); }

void GameController::HiderFrozen() { total_ai_freezed_num += 1; }

void GameController::HiderRescued() { total_ai_freezed_num -= 1; }

void GameController::PlayerCaught() { ++total_ai_freezed_num; }

void GameController::PlayerScored(int score) { total_ai_freezed_num = score; }

void GameController::CharacterQualified() { totalPlayersQualified += 1; }

Ref<GameObject> GameController::PlaceNewIcePickUp() { return newIcePickUp = PlaceIcePickUp(); }

Ref<GameObject> GameController::PlaceNewIcePickUp2() { return newIcePickUp2 = PlaceIcePickUp(); }

}  // namespace icetag
