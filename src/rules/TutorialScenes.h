#pragma once

namespace icetag {

// The build indices of the two tutorial scenes.
struct TutorialScenes {
    static constexpr int kClassic = 2;
    static constexpr int kKnockOut = 3;
};

}  // namespace icetag
