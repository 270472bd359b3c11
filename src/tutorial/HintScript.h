#pragma once

#include <cstdint>
#include <span>

namespace icetag {

// What a press of the next button does when it lands on one step of a hint sequence. A panel
// step puts the step's own panel up over the backdrop; any other step takes the backdrop down
// and hands the scene over to the player or to an actor.
struct HintStep {
    // Bit i stands for the i-th pointer (or actor) of the manager's wiring.
    using Set = uint8_t;
    enum class Stick : uint8_t {
        Kept,
        // The on-screen stick comes back; whether the player may run is left as it is.
        Given,
        GivenToRun,
    };

    bool panel = false;
    Set hide = 0;
    Set show = 0;
    // Actors allowed to walk from this step on.
    Set frees = 0;
    Stick stick = Stick::Kept;
    // A call of the manager's into an actor, by the manager's own number; 0 for none.
    int action = 0;
    // The press leaves the sequence on this step, so the next press repeats it.
    bool stays = false;
};

// A whole sequence: its steps by index and how it ends.
struct HintScript {
    std::span<const HintStep> steps;
    // The panel the completion leaves up.
    int finalPanel = 0;
    // Pointers the completion takes down.
    HintStep::Set pointersAtEnd = 0;
    // Seconds on the last panel before the loading cover goes up.
    double leaveDelay = 0;
};

}  // namespace icetag
