#include "content/ArenaContent.h"

namespace icetag {

Color ArenaContent::paint(const std::string& name) const {
    auto it = palette.find(name);
    return it == palette.end() ? Color{0.6f, 0.6f, 0.6f, 1} : it->second;
}

}  // namespace icetag
