#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class StoredProgress;

// Dresses a character from the stored outfit: one item object per category switched on, and
// one skin's renderer. The shop previews on the very same objects and calls OnChangeClothes
// when it is left, which drops whatever was only previewed.
class Clothes : public Component {
  public:
    // The undressing pass covers this many positions of every list.
    static constexpr int kMaxItems = 25;

    std::vector<Ref<GameObject>> mouths;
    std::vector<Ref<GameObject>> gloves;
    std::vector<Ref<GameObject>> bodyParts;
    std::vector<Ref<GameObject>> hats;
    std::vector<Ref<GameObject>> eyes;
    // One object per skin, each carrying that skin's renderer.
    std::vector<Ref<GameObject>> skins;

    void Awake() override;
    const OperationTable& operations() const override;

    void OnChangeClothes();

    // The list of a shop category (0 gloves to 4 eyes); null for any other index.
    std::vector<Ref<GameObject>>* list(int category);

    // A stored index as a position in a list of `size`: nothing when it lies outside, as after
    // a list was shortened.
    static bool inside(int index, std::size_t size) {
        return index >= 0 && static_cast<std::size_t>(index) < size;
    }
    // Shows or hides entry `index` of `items`; an index outside the list is ignored.
    static void setShown(const std::vector<Ref<GameObject>>& items, int index, bool shown);
    // Switches the renderer of skin `index` on or off; an index outside the list is ignored.
    static void setSkinShown(const std::vector<Ref<GameObject>>& skins, int index, bool shown);
};

}  // namespace icetag
