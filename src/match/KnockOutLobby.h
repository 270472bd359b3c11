#pragma once

#include <string>

#include "platform/core/Routine.h"
#include "platform/math/Vec3.h"

namespace icetag {

class GameController;

// The knock-out lobby: the mode button, the menu corner where the lobby fills up to its size
// characters a random moment apart, and the hand-over to the first stage.
class KnockOutLobby {
  public:
    explicit KnockOutLobby(GameController& director) : director_(director) {}

    // The lobby label for this many characters: "POPULATING n / 20" in a lobby of 20.
    static std::string LobbyText(int count, int lobbySize);

    void OnClickHide();
    void MatchMaking();
    Routine Population();
    // The frame tick: the next lobby step, when the last one asked for it.
    void Tick();

  private:
    void rejoinRoster();

    GameController& director_;
    // Where the playing character waited when the first lobby opened.
    Vec3 lobbySpot_;
    bool lobbySpotKnown_ = false;
};

}  // namespace icetag
