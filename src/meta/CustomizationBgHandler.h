#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec3.h"

namespace icetag {

class Image;

// Highlights the shop's selected category tab: that tab takes `selectedColor`, the others
// white.
class CustomizationBgHandler : public Component {
  public:
    std::vector<Ref<Image>> bg;
    Color selectedColor = Color::white();

    const OperationTable& operations() const override;
    void OnClick(int index);
};

}  // namespace icetag
