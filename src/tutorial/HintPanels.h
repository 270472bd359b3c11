#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Image;
class Text;

// The hint panels both tutorials show by step number: text i's object and picture i's
// component go on and off together, and a panel going up is traced as a "hint" event. An
// index the scene has no panel for is passed over.
void ShowHintPanel(const std::vector<Ref<Text>>& texts, const std::vector<Ref<Image>>& pictures,
                   int index, bool shown);

// A count in its label, when the scene has one.
void ShowNumber(const Ref<Text>& label, int value);

// A scene object switched on or off, when the scene has it.
void SetShown(const Ref<GameObject>& object, bool shown);

}  // namespace icetag
