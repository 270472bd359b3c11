#include "platform/render/IconPainters.h"

#include <utility>

namespace icetag {

void IconPainters::add(std::string name, Painter painter) {
    painters_.insert_or_assign(std::move(name), std::move(painter));
}

bool IconPainters::draw(UiPainter& painter, std::string_view name, const PixelRect& box,
                        Color colour) const {
    const auto it = painters_.find(name);
    if (it == painters_.end()) return false;
    it->second(painter, box, colour);
    return true;
}

}  // namespace icetag
