/*
 * Traces a label's text only when it changes; equal text returns early.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"

namespace icetag {

void Text::setText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    engine().trace().text(gameObject().name(), text_);
}

}  // namespace icetag
