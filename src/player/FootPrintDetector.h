#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace icetag {

// Sits on a foot anchor of a character and prints a short-lived footprint decal where the
// foot is. Devices with little memory print fewer of them, or none.
class FootPrintDetector : public Component {
  public:
    static constexpr int kNoPrintsBelowMb = 1100;
    static constexpr int kEveryPrintFromMb = 2200;
    static constexpr float kPrintWidth = 0.17f;
    static constexpr double kPrintSeconds = 2;

    // Replaced at run time by the template of the mud area last entered.
    Prefab foot_print;

    void FootStep();
    // From now on the prints are those of this mud.
    void EnterMud(const Prefab& print);

  private:
    bool memoryAllowsPrint();
};

}  // namespace icetag
