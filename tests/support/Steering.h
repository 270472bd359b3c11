#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/math/Vec3.h"

namespace icetag {
class Engine;
}  // namespace icetag

namespace icetag::testing {

// From the splash to the first classic arena counting down: the splash hands over to the main
// scene at 3 s, home screen and all; then the classic mode and the arena.
inline constexpr const char* kToFirstClassicArena =
    "wait 5\n"
    "press OnClickSeek\n"
    "frames 1\n"
    "press StageSelect 0\n";

// From the splash to the knock-out lobby, from the main scene's home screen.
// The device must have been through the knock-out tutorial (KnockOutTutorialPlayed).
inline constexpr const char* kToKnockOutLobby =
    "wait 5\n"
    "press OnClickKnockOut\n";

// Closer than this, the chasing player runs from the seeker instead.
inline constexpr float kSeekerClearance = 2.5f;

// What a steered player does on one frame. The stick lies on a grid of 1/64, exact in a
// script's decimals and in floats alike, so a recorded run replays to the same frames.
struct SteerMove {
    Vec2 stick;
    // The operation of the button the steering clicked; empty when it clicked none.
    std::string press;
    // Whether the throw key goes down.
    bool throwBall = false;
    bool operator==(const SteerMove&) const = default;
};

using Steering = std::function<SteerMove(Engine&)>;

// The stick that runs from `from` straight at `to` on the ground; {1, 0} when the two meet,
// so that a player on top of its target still moves.
Vec2 StickTowards(const Vec3& from, const Vec3& to);

// The stick towards the first of `corners` more than 0.4 from `from` on the ground, so that
// the corner the player is turning at is not aimed at again; none when every corner is closer.
std::optional<Vec2> StickAlong(const Vec3& from, std::span<const Vec3> corners);

// The classic chaser: runs along the navigation mesh at the nearest hider not frozen, and
// straight away from a seeker closer than kSeekerClearance; no stick before play starts or
// once every hider is frozen.
Vec2 StickTowardsNearestHider(Engine& engine);

// The knock-out thrower, who keeps the ball's reach from its target: an ice ball bursts 0.6 s
// ahead of where it leaves the hand, so it walks up to the opponent the director aims at (or
// the nearest one not frozen) and throws once that one stands just inside the aiming range.
SteerMove ThrowAtTarget(Engine& engine);

// A player who reads a tutorial's hints: a next or throw button that has been up for half a
// second is pressed, and otherwise the stick follows the golden path line. Each steering made
// here counts its own button's time.
Steering ReadTutorialHints();

// A run played by a steering in-process, and the script that makes the headless game binary
// play it again.
struct SteeredRun {
    // The prefix, then the recorded moves: one `axes` line per change of stick, with the
    // presses and throws on their frames.
    std::string script;
    // Whether `done` held before the time ran out, and the frame on which it first did.
    bool done = false;
    int64_t doneFrame = -1;
};

// Plays `prefix` in-process exactly as the headless game runs it with `seed` and `dataDir`,
// then lets `steer` play every frame until `done` holds (checked after each frame) or the
// game clock reaches `limitSeconds`. Headless runs are deterministic, so the script replays
// the same run in the binary, given a data directory with the same stored values and the
// same assets. The device is offline: no interstitial holds game time in the run or its replay.
SteeredRun PlaySteered(const std::string& prefix, uint64_t seed, const std::string& dataDir,
                       const Steering& steer, const std::function<bool(Engine&)>& done,
                       double limitSeconds);

// A classic level played by the chaser until it is won.
struct SteeredLevel : SteeredRun {
    // The most hiders frozen at once, to tell a near miss from a stuck chase.
    int mostFrozen = 0;
};

// `prefix` must leave a classic level counting down; `doneFrame` is the frame on which the
// director decided the victory.
SteeredLevel SteerClassicLevel(const std::string& prefix, uint64_t seed, const std::string& dataDir,
                               double limitSeconds);

}  // namespace icetag::testing
