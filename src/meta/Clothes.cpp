/*
 * Dresses the character from the stored settings. OnChangeClothes first hides items and skins and
 * then shows the worn ones, so it can be called again at any time to drop previews. Awake calls it
 * once, after preparing the first run. Items are switched as whole objects, skins only through
 * their MeshRenderer.
 */
#include "meta/Clothes.h"

#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace icetag {

const OperationTable& Clothes::operations() const {
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnChangeClothes", &Clothes::OnChangeClothes);
        return t;
    }();
    return table;
}

void Clothes::setShown(const std::vector<Ref<GameObject>>& items, int index, bool shown) {
    if (!inside(index, items.size())) return;
    if (const Ref<GameObject>& item = items[static_cast<std::size_t>(index)])
        item->SetActive(shown);
}

void Clothes::setSkinShown(const std::vector<Ref<GameObject>>& skins, int index, bool shown) {
    if (!inside(index, skins.size())) return;
    if (const Ref<GameObject>& skin = skins[static_cast<std::size_t>(index)])
        if (auto* renderer = skin->getComponent<MeshRenderer>()) renderer->setEnabled(shown);
}

std::vector<Ref<GameObject>>* Clothes::list(int category) {
    switch (category) {
        case ItemCategory::Gloves:
            return &gloves;
        case ItemCategory::BodyParts:
            return &bodyParts;
        case ItemCategory::Hats:
            return &hats;
        case ItemCategory::Mouths:
            return &mouths;
        case ItemCategory::Eyes:
            return &eyes;
        default:
            return nullptr;
    }
}

void Clothes::Awake() {
    StoredProgress progress(engine());
    // The first run stores skin 0 before OnChangeClothes reads it below; later runs find the flag
    // at 1 and keep the player's choice.
    if (progress.read(StoredKeys::FirstPlay) == 0) {
        progress.write(StoredKeys::FirstPlay, 1);
        progress.write(StoredKeys::CurrentSkin, 0);
    }
    OnChangeClothes();
}

void Clothes::OnChangeClothes() {
    // Lists of different lengths share this loop, because positions past an end are ignored.
    // Entries from position 25 on are not reached, so a longer list needs a larger kMaxItems.
    for (int i = 0; i < kMaxItems; ++i) {
        for (int c : {ItemCategory::Gloves, ItemCategory::BodyParts, ItemCategory::Hats,
                      ItemCategory::Mouths, ItemCategory::Eyes})
            setShown(*list(c), i, false);
        setSkinShown(skins, i, false);
    }
    const StoredProgress progress(engine());
    for (int c : {ItemCategory::Mouths, ItemCategory::Gloves, ItemCategory::BodyParts,
                  ItemCategory::Hats, ItemCategory::Eyes})
        if (auto worn = progress.equipped(*ItemCategory::at(c))) setShown(*list(c), *worn, true);
    // A body must show: a skin index the list no longer holds wears the first skin.
    const int skin = progress.read(StoredKeys::CurrentSkin);
    // With 3 skins, a stored 2 shows skin 2 and a stored 5 shows skin 0.
    setSkinShown(skins, inside(skin, skins.size()) ? skin : 0, true);
}

}  // namespace icetag
