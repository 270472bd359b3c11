#pragma once

namespace icetag::clips {

// The clips the library can synthesise, by name.
inline constexpr const char* kCoin = "sfx_coin";
inline constexpr const char* kFreeze = "sfx_freeze";
inline constexpr const char* kVictorySting = "sfx_victory";
inline constexpr const char* kDefeatSting = "sfx_defeat";
inline constexpr const char* kPortal = "sfx_portal";
inline constexpr const char* kBump = "sfx_bump";
inline constexpr const char* kRespawn = "sfx_respawn";
inline constexpr const char* kFall = "sfx_fall";
// A throw pressed with no ball in hand.
inline constexpr const char* kEmpty = "sfx_empty";
inline constexpr const char* kClick = "sfx_click";
inline constexpr const char* kCountTick = "sfx_count_tick";
inline constexpr const char* kCountGo = "sfx_count_go";
inline constexpr const char* kThrow = "sfx_throw";
inline constexpr const char* kBurst = "sfx_burst";
inline constexpr const char* kThaw = "sfx_thaw";
inline constexpr const char* kIcePickup = "sfx_ice_pickup";
inline constexpr const char* kPurchase = "sfx_purchase";
inline constexpr const char* kQualified = "sfx_qualified";

inline constexpr const char* kMenuTune = "music_menu";
inline constexpr const char* kStageSelectTune = "music_stage_select";
// The in-match music is two layers of equal length meant to play together.
inline constexpr const char* kGameplayBeat = "music_gameplay_beat";
inline constexpr const char* kGameplayLead = "music_gameplay_lead";
inline constexpr const char* kVictoryTune = "music_victory";
inline constexpr const char* kDefeatTune = "music_defeat";

}  // namespace icetag::clips
