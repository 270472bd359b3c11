#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/ItemsPriceData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Animator;
class StoredProgress;
class Canvas;
class Clothes;
class MenuManager;
class MeshRenderer;
class Text;

// The shop panel: skins chosen for free, items of the five categories browsed, bought with
// coins and equipped. Items are previewed on the outfit applier's own objects; only buying,
// equipping and choosing a skin write the stored settings. It also carries the two first-run
// steps: equipping the first item, which leads into the knock-out tutorial, and a hat
// purchase that leads straight into a knock-out match.
class CharacterSelection : public Component {
  public:
    static constexpr double kMessageSeconds = 2;
    static constexpr double kConfettiSeconds = 2;
    static constexpr double kNextStepDelay = 2;
    static constexpr int kTutorialScene = 3;
    static constexpr int kMainScene = 1;

    std::vector<Ref<MeshRenderer>> characters;
    int32_t currentCharacter = 0;
    int32_t gloveIndex = 0, bodyPartsIndex = 0, hatsIndex = 0, mouthsIndex = 0, eyesIndex = 0;
    std::vector<Ref<GameObject>> gloves, bodyParts, mouths, hats, eyes;
    Ref<Animator> animator;
    Ref<Text> priceText;
    Ref<Text> buyEquipText;
    ItemsPriceData glovesData, bodyPartsData, hatsData, eyesData, mouthsData;
    Ref<Clothes> clothes;
    Ref<GameObject> confetti;
    Ref<GameObject> outOfCashText;
    Ref<GameObject> customizationTutImage, customizationTutArrow;
    Ref<GameObject> customizationTutArrowOnHat, customizationTutArrowOnArrow;
    Ref<GameObject> equipText;
    Ref<MenuManager> menuManager;
    Ref<GameObject> buyTutBg, buyTutHatImage;
    int32_t currentIndex = 0;

    // The shown item's and skin's names, by category and by skin (in the UI's capitals).
    Ref<Text> itemNameText;
    std::array<std::vector<std::string>, 5> itemNames;
    Ref<Text> skinNameText;
    std::vector<std::string> skinNames;
    // The cover that hides a scene change.
    Ref<Canvas> loadingCover;

    void Awake() override;
    const OperationTable& operations() const override;

    void OnClickCharacterSelection();
    void OnClickNextItem(int index);
    void OnClickPrevItem(int index);
    // A category tab: that category becomes the one the buy/equip button acts on.
    void OnClickCategory(int index);
    void OnClickNextCharacter();
    void OnClickPrevCharacter();
    void OnClickBuy();
    void OnClickEquip();
    void OnClickHat();
    void OnClickHatArrow();
    void OnClickBack();
    void StartMulGame();
    void LoadNewScene();
    void TurnOffText();
    void TurnOffConfetti();

  private:
    struct Category {
        std::vector<Ref<GameObject>>& items;
        int32_t& position;
        const ItemsPriceData& prices;
    };
    // Null for an index outside 0 to 4.
    std::optional<Category> category(int index);
    void browse(int index, int step);
    void refreshPrice(int index, int item);
    void showItemName(int index, int item);
    void hideGuidance();
    void changeSkin(int step);
    void showSkinName();
    void setBuyButtonShown(bool shown);
    void setButtonInteractable(bool interactable);
    static bool guidancePending(const StoredProgress& progress);
    // The item on show in the selected category is the one worn.
    bool wearsShownItem();
};

}  // namespace icetag
