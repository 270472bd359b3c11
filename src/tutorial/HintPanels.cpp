#include "tutorial/HintPanels.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace icetag {

void ShowHintPanel(const std::vector<Ref<Text>>& texts, const std::vector<Ref<Image>>& pictures,
                   int index, bool shown) {
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Without a text, the picture of that index is left alone too.
    if (i >= texts.size() || !texts[i]) return;
    GameObject& panel = texts[i]->gameObject();
    // Tested before SetActive, so showing a panel that is already up emits no second event.
    if (shown && !panel.activeSelf()) panel.engine().trace().emit("hint", {{"panel", index}});
    panel.SetActive(shown);
    if (i < pictures.size() && pictures[i]) pictures[i]->setEnabled(shown);
}

void ShowNumber(const Ref<Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace icetag
