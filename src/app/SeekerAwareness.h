#pragma once

#include <optional>

#include "platform/math/Vec3.h"

namespace icetag {

// How the bot minds an arena's seeker, as a person of its skill would: it veers away from the
// seeker when it comes close (a better player notices sooner and turns harder) and taps out
// of a throw's way only as often as a person of its skill sees the prompt in time.
class SeekerAwareness {
  public:
    explicit SeekerAwareness(double skill) : skill_(skill) {}

    // The distance at which the seeker starts to bend the player's run.
    double noticeRadius() const { return 1.5 + 3 * skill_; }
    // `run` turned away from the seeker the closer it is; `run` itself when it is far or gone.
    Vec2 steer(const Vec3& me, const std::optional<Vec3>& seeker, Vec2 run) const;
    // The share of throws this player taps out of.
    double dodgeChance() const { return 0.4 + 0.6 * skill_; }

  private:
    double skill_;
};

}  // namespace icetag
