#include "app/BindableOperations.h"

#include <algorithm>
#include <iterator>

namespace icetag {
namespace {

// One a line, so that a new button is one line here.
constexpr std::string_view kOperations[] = {
    "FullMusic",
    "FullSound",
    "Launch",
    "MuteMusic",
    "MuteSound",
    "OnChangeClothes",
    "OnClick",
    "OnClickBack",
    "OnClickBackToHome",
    "OnClickBuy",
    "OnClickCategory",
    "OnClickCharacterSelection",
    "OnClickClassicTut",
    "OnClickCloseTutorials",
    "OnClickDash",
    "OnClickEquip",
    "OnClickHat",
    "OnClickHatArrow",
    "OnClickHome",
    "OnClickKnockOut",
    "OnClickModeSelection",
    "OnClickMulTut",
    "OnClickNextCharacter",
    "OnClickNextItem",
    "OnClickNextTut",
    "OnClickOk",
    "OnClickPause",
    "OnClickPlayAgain",
    "OnClickPrevCharacter",
    "OnClickPrevItem",
    "OnClickQuitNo",
    "OnClickQuitYes",
    "OnClickRestartAfterGame",
    "OnClickRestartLevel",
    "OnClickRestartOrDefeat",
    "OnClickResume",
    "OnClickSeek",
    "OnClickSkipStage",
    "OnClickTutorials",
    "OnCompleteTutorial",
    "OnLevelComplete",
    "OnThrowPressed",
    "StageSelect",
    "Switch",
    "ToggleVibration",
};

}  // namespace

std::span<const std::string_view> BindableOperations() { return kOperations; }

bool IsBindableOperation(std::string_view name) {
    return std::find(std::begin(kOperations), std::end(kOperations), name) != std::end(kOperations);
}

}  // namespace icetag
