#include "match/KnockOutLobby.h"

#include <algorithm>
#include <string>

#include "combat/IceAttack.h"
#include "match/GameController.h"
#include "meta/MenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/PlayerMovement.h"
#include "rules/EnvironmentSpawnAndWayPoints.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

constexpr float kLobbyStepMaxSeconds = 1.5f;
constexpr float kLobbyPlayerX = MenuManager::kHomePlayerX;
constexpr float kLobbyPlayerYaw = -180;

void givePlayerController(const MatchState::Controller& controller) {
    if (PlayerMovement* movement = PlayerMovement::instance())
        if (movement->_animator) movement->_animator->runtimeAnimatorController = controller;
}

}  // namespace

std::string KnockOutLobby::LobbyText(int count, int lobbySize) {
    return "POPULATING " + std::to_string(count) + " / " + std::to_string(lobbySize);
}

void KnockOutLobby::OnClickHide() {
    // The stage canvas takes no touches for the whole run: the track is only shown.
    if (director_.loadingStageCanvas) {
        director_.loadingStageRaycaster = director_.loadingStageCanvas;
        director_.loadingStageRaycaster->raycasterEnabled = false;
    }
    director_.TurnOffButtons();
    LogAnalyticsEvent(director_.engine(), "multiplayer_mode_selected");
    director_.game_state = MatchState::GameState::KnockOut;
    setObjectActive(director_.timer_text, false);
    setObjectActive(director_.populatingText, true);
    setObjectActive(director_.count_down_text, false);
    if (director_.populatingText)
        director_.populatingText->setText(LobbyText(1, director_.lobbySize));
    MatchMaking();
}

void KnockOutLobby::MatchMaking() {
    if (director_.menuManager) director_.menuManager->ShowPlayerAtHome();
    rejoinRoster();
    director_.populating = true;
    setActive(director_.lobbyBack, true);
    givePlayerController(director_.fallAnimator);
    // A restart comes from the results: the lobby opens in the menu corner as the first one
    // did, with the playing character back where it waited then, out of the menu's view.
    setActive(director_.mainEnv, true);
    for (const Ref<EnvironmentSpawnAndWayPoints>& arena : director_.envLevels)
        setObjectActive(arena, false);
    // The lobby label in front of the menu corner, as the results left it behind.
    if (director_.mainCanvas) director_.mainCanvas->renderMode = Canvas::RenderMode::ScreenOverlay;
    const Ref<PlayerManager>& pm = director_.pm;
    if (director_.menuManager)
        director_.menuManager->PosePlayerForLobby(pm ? &pm->gameObject() : nullptr);
    if (pm) {
        Transform& player = pm->transform();
        if (!lobbySpotKnown_) lobbySpot_ = player.position();
        lobbySpotKnown_ = true;
        const Vec3 at = lobbySpot_;
        player.setPosition({kLobbyPlayerX, at.y, at.z});
        player.setEulerAngles({0, kLobbyPlayerYaw, 0});
    }
}

void KnockOutLobby::rejoinRoster() {
    // The home screen shows a display character, so switching the menu's character on does not
    // bring the playing character's attack back into an emptied roster: it rejoins here, first.
    const Ref<IceAttack>& attack = director_.playerIceAttack;
    if (!attack) return;
    GameObject& player = attack->gameObject();
    player.SetActive(true);
    const std::vector<Ref<IceAttack>>& roster = director_.iceAttacks;
    if (std::find(roster.begin(), roster.end(), attack) != roster.end()) return;
    if (attack->enabled()) attack->setEnabled(false);
    attack->setEnabled(true);
}

Routine KnockOutLobby::Population() {
    co_await WaitSeconds{director_.engine().random().Range(0.0f, kLobbyStepMaxSeconds)};
    if (director_.totalPlayers >= director_.lobbySize) {
        setObjectActive(director_.populatingText, false);
        setActive(director_.lobbyBack, false);
        givePlayerController(director_.playerAnimator);
        co_await director_.LoadingStageCanvas();
        co_return;
    }
    director_.totalPlayers += 1;
    if (director_.populatingText)
        director_.populatingText->setText(
            director_.totalPlayers == director_.lobbySize
                ? "STARTING!!!"
                : LobbyText(director_.totalPlayers, director_.lobbySize));
    director_.populating = true;
}

void KnockOutLobby::Tick() {
    if (!director_.populating) return;
    director_.populating = false;
    director_.StartRoutine(Population());
}

}  // namespace icetag
