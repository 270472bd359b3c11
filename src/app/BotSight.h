#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Operation.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Button;
class Engine;

// What the bot can see of the game, as a player sees the screen: characters where they stand
// and whether ice holds them, the labels that are up, and the buttons that can be pressed.
// It never reaches into the game's rules.
class BotSight {
  public:
    struct Character {
        Vec3 position;
        bool frozen = false;
    };

    explicit BotSight(Engine& engine) : engine_(engine) {}

    // The first reachable button bound to `operation` (and to `argument`, when given).
    Button* button(std::string_view operation) const;
    Button* button(std::string_view operation, const OpArg& argument) const;
    std::vector<Button*> buttons(std::string_view operation) const;
    // The text of a label that is up, or nothing when it is not shown.
    std::optional<std::string> label(std::string_view object) const;
    bool shown(std::string_view object) const;
    // An ad's cover is up: nothing under it takes a tap until it is gone.
    bool adCoverUp() const;

    // The player's character, when it is in the scene.
    std::optional<Character> player() const;
    // The hiders of a classic level that have come out (not the seeker, who is dressed alike).
    std::vector<Character> hiders() const;
    // An arena's seeker, while it is out.
    std::optional<Character> seeker() const;
    // The other characters of a knock-out stage.
    std::vector<Character> opponents() const;
    // Ice pickups lying in the arena.
    std::vector<Vec3> pickups() const;
    // The golden line a tutorial draws from the player to where it should go: where the player
    // stands and the line's corners. Nothing while no line is drawn.
    struct GuideLine {
        Vec3 from;
        std::vector<Vec3> corners;
    };
    std::optional<GuideLine> guideLine() const;
    // The tutorial on screen: its scene's build index, or 0 outside the tutorials.
    int tutorial() const;
    // The caption on a button (its own label or a caption label inside it).
    static std::string caption(const Button& button);

    // A turning arm that knocks characters over: the point it turns about and how far it
    // reaches from there.
    struct Sweeper {
        Vec3 centre;
        float reach = 0;
    };
    std::vector<Sweeper> sweepers() const;

    // The way a player would run there: around the arena's walls and, unless one end is in
    // its sweep, round a turning arm rather than through it. Its start, turns and end; the
    // straight line when there is no path.
    std::vector<Vec3> routeTowards(const Vec3& from, const Vec3& to) const;
    // The next turn of that way, or the point itself when there is no path.
    Vec3 nextTurnTowards(const Vec3& from, const Vec3& to) const;

  private:
    Engine& engine_;
};

}  // namespace icetag
