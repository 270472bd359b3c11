#include "app/BindableOperations.h"

#include <algorithm>
#include <array>

namespace icetag {
namespace {

// One a line, so that a new button is one line here.
constexpr std::array<std::string_view, 39> kOperations{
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
    "OnClickHide",
    "OnClickHome",
    "OnClickModeSelection",
    "OnClickMulTut",
    "OnClickNextCharacter",
    "OnClickNextItem",
    "OnClickNextTut",
    "OnClickOk",
    "OnClickPause",
    "OnClickPrevCharacter",
    "OnClickPrevItem",
    "OnClickRestartAfterGame",
    "OnClickRestartLevel",
    "OnClickRestartOrDefeat",
    "OnClickResume",
    "OnClickSeek",
    "OnClickTutorials",
    "OnCompleteTutorial",
    "OnLevelComplete",
    "StageSelect",
    "Switch",
};

}  // namespace

std::span<const std::string_view> BindableOperations() { return kOperations; }

bool IsBindableOperation(std::string_view name) {
    return std::find(kOperations.begin(), kOperations.end(), name) != kOperations.end();
}

}  // namespace icetag
