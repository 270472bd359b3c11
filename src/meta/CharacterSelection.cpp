#include "meta/CharacterSelection.h"

#include <algorithm>
#include <string>

#include "meta/Clothes.h"
#include "meta/MenuManager.h"
#include "meta/SoundManager.h"
#include "meta/StoredProgress.h"
#include "platform/anim/Animator.h"
#include "platform/core/ActiveSwitch.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rules/MatchDirector.h"
#include "services/AnalyticsLog.h"

namespace icetag {
namespace {

// The words of the shop's analytics events, by category.
constexpr const char* kEventWord[ItemCategory::Count] = {"glove", "bodypart", "hat", "mouth",
                                                         "eye"};

// Switches the object that holds the label, not the label itself, so everything else under that
// parent appears and disappears with it.
void setParentActive(const Ref<Text>& label, bool active) {
    if (label)
        if (GameObject* parent = label->gameObject().parent()) parent->SetActive(active);
}

void setText(const Ref<Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

void playGuidanceSound() {
    if (SoundManager* sound = SoundManager::instance())
        sound->PlayAudio(SoundManager::Sfx::Victory);
}

// A browsing position inside a list of n: positions a stored value carried outside the list
// start again at the first entry.
int32_t clampedPosition(int32_t position, std::size_t n) {
    // In a list of 5, position 4 stays 4, while 5 and -1 both become 0. An empty list also gives
    // 0, so a caller still has to check for entries before indexing.
    return Clothes::inside(position, n) ? position : 0;
}

}  // namespace

const OperationTable& CharacterSelection::operations() const {
    // Built on the first call and shared by all instances, since it holds member pointers and no
    // object. The strings given to Invoke further down are spelled as here; a renamed operation
    // has to change in both places.
    static const OperationTable table = [] {
        OperationTable t;
        t.add("OnClickCharacterSelection", &CharacterSelection::OnClickCharacterSelection)
            .add("OnClickNextItem", &CharacterSelection::OnClickNextItem)
            .add("OnClickPrevItem", &CharacterSelection::OnClickPrevItem)
            .add("OnClickCategory", &CharacterSelection::OnClickCategory)
            .add("OnClickNextCharacter", &CharacterSelection::OnClickNextCharacter)
            .add("OnClickPrevCharacter", &CharacterSelection::OnClickPrevCharacter)
            .add("OnClickBuy", &CharacterSelection::OnClickBuy)
            .add("OnClickEquip", &CharacterSelection::OnClickEquip)
            .add("OnClickHat", &CharacterSelection::OnClickHat)
            .add("OnClickHatArrow", &CharacterSelection::OnClickHatArrow)
            .add("OnClickBack", &CharacterSelection::OnClickBack)
            .add("StartMulGame", &CharacterSelection::StartMulGame)
            .add("LoadNewScene", &CharacterSelection::LoadNewScene)
            .add("TurnOffText", &CharacterSelection::TurnOffText)
            .add("TurnOffConfetti", &CharacterSelection::TurnOffConfetti);
        return t;
    }();
    return table;
}

// Takes over the applier's lists once. A later change to the lists in Clothes does not reach these
// copies, and without a Clothes the lists set on this component remain in use. Prices and names
// are not part of this and stay as configured here.
void CharacterSelection::Awake() {
    if (clothes) {
        gloves = clothes->gloves;
        bodyParts = clothes->bodyParts;
        mouths = clothes->mouths;
        hats = clothes->hats;
        eyes = clothes->eyes;
    }
    currentCharacter = 0;
    currentIndex = 0;
}

// The result refers to this component's own fields: assigning to its position changes gloveIndex,
// hatsIndex and so on directly. It must therefore not outlive the component.
std::optional<CharacterSelection::Category> CharacterSelection::category(int index) {
    switch (index) {
        case ItemCategory::Gloves:
            return Category{gloves, gloveIndex, glovesData};
        case ItemCategory::BodyParts:
            return Category{bodyParts, bodyPartsIndex, bodyPartsData};
        case ItemCategory::Hats:
            return Category{hats, hatsIndex, hatsData};
        case ItemCategory::Mouths:
            return Category{mouths, mouthsIndex, mouthsData};
        case ItemCategory::Eyes:
            return Category{eyes, eyesIndex, eyesData};
        default:
            return std::nullopt;
    }
}

void CharacterSelection::OnClickCharacterSelection() {
    const StoredProgress progress(engine());
    // A reopened shop starts each category at the worn item, or at its first one; a worn
    // index the list no longer holds counts as nothing worn.
    for (int c = 0; c < ItemCategory::Count; ++c) {
        Category cat = *category(c);
        const auto worn = progress.equipped(*ItemCategory::at(c));
        // Written through the reference, so this sets the category's index field. A worn index of
        // 7 in a list of 5 starts at 0, just as when nothing is worn.
        cat.position = worn ? clampedPosition(*worn, cat.items.size()) : 0;
    }
    Clothes::setShown(gloves, gloveIndex, true);
    // With no stored skin, currentCharacter keeps the value it already had.
    if (progress.has(StoredKeys::CurrentSkin))
        currentCharacter =
            clampedPosition(progress.read(StoredKeys::CurrentSkin), characters.size());
    showSkinName();
    refreshPrice(ItemCategory::Gloves, gloveIndex);

    if (progress.read(StoredKeys::Customization) == 1) {
        setActive(customizationTutArrow, true);
        setActive(customizationTutImage, true);
    }
    // The buy button stays away until OnClickHatArrow brings it back, so the player is led over
    // the hat tab and the arrow first.
    if (progress.read(StoredKeys::MulTut) == 1) {
        setActive(customizationTutArrowOnHat, true);
        setBuyButtonShown(false);
        setActive(buyTutBg, true);
        setActive(buyTutHatImage, true);
    }
}

void CharacterSelection::OnClickNextItem(int index) { browse(index, +1); }
void CharacterSelection::OnClickPrevItem(int index) { browse(index, -1); }

// Moves one entry and stops at the ends instead of wrapping. With 3 items, a step of +1 from
// position 1 hides item 1 and shows item 2; another +1 leaves position 2 as it is.
void CharacterSelection::browse(int index, int step) {
    auto cat = category(index);
    if (cat && !cat->items.empty()) {
        const int last = static_cast<int>(cat->items.size()) - 1;
        int32_t& p = cat->position;
        p = clampedPosition(p, cat->items.size());
        if ((step > 0 && p < last) || (step < 0 && p > 0)) {
            // The old item must be hidden before p moves, because afterwards its position is no
            // longer known and two items would show at once.
            Clothes::setShown(cat->items, p, false);
            p += step;
        }
        // Also runs when the position did not move: at first the entry may only be selected, not
        // visible, as when nothing is worn in this category.
        Clothes::setShown(cat->items, p, true);
        refreshPrice(index, p);
    }
    currentIndex = index;
}

// Shows the tab's current item without hiding those of other categories, so previews combine into
// an outfit. An unknown index changes nothing. An empty category still becomes the selected one,
// but the labels keep their previous text.
void CharacterSelection::OnClickCategory(int index) {
    auto cat = category(index);
    if (!cat) return;
    currentIndex = index;
    if (cat->items.empty()) return;
    cat->position = clampedPosition(cat->position, cat->items.size());
    Clothes::setShown(cat->items, cat->position, true);
    refreshPrice(index, cat->position);
}

void CharacterSelection::refreshPrice(int index, int item) {
    const ItemCategory& kind = *ItemCategory::at(index);
    const StoredProgress progress(engine());
    const auto worn = progress.equipped(kind);
    const bool wearing = worn && *worn == item;
    // A worn item says so, and its button has nothing left to do, unless a guidance step
    // waits for that press.
    setButtonInteractable(!wearing || guidancePending(progress));
    if (progress.isShownAsOwned(kind, item)) {
        setParentActive(priceText, false);
        setText(buyEquipText, wearing ? "EQUIPPED" : "EQUIP");
    } else {
        setParentActive(priceText, true);
        const auto price = category(index)->prices.priceOf(item);
        setText(priceText, price ? std::to_string(*price) : "-");
        setText(buyEquipText, "BUY ITEM");
    }
    showItemName(index, item);
}

void CharacterSelection::showItemName(int index, int item) {
    const auto& names = itemNames[static_cast<std::size_t>(index)];
    setText(itemNameText,
            Clothes::inside(item, names.size()) ? names[static_cast<std::size_t>(item)] : "");
}

void CharacterSelection::OnClickNextCharacter() { changeSkin(+1); }
void CharacterSelection::OnClickPrevCharacter() { changeSkin(-1); }

// A skin needs no purchase: each press stores the choice at once, so leaving the shop keeps it.
// With 4 skins, +1 from 2 gives 3, and +1 from 3 stays at 3.
void CharacterSelection::changeSkin(int step) {
    const int count = static_cast<int>(characters.size());
    currentCharacter = clampedPosition(currentCharacter, characters.size());
    auto setRenderer = [&](int index, bool on) {
        // With no skins at all the position is 0, and this check turns both renderer calls into
        // nothing.
        if (Clothes::inside(index, characters.size()))
            if (const Ref<MeshRenderer>& r = characters[static_cast<std::size_t>(index)])
                r->setEnabled(on);
    };
    if ((step > 0 && currentCharacter < count - 1) || (step < 0 && currentCharacter > 0)) {
        setRenderer(currentCharacter, false);
        currentCharacter += step;
    }
    if (step > 0)
        engine().debugLog().Log("Current Character = " + std::to_string(currentCharacter));
    setRenderer(currentCharacter, true);
    StoredProgress(engine()).write(StoredKeys::CurrentSkin, currentCharacter);
    if (animator) {
        // Switched off and straight on again, so the animator ends up enabled whatever its state
        // was before.
        animator->setEnabled(false);
        animator->setEnabled(true);
    }
    showSkinName();
}

void CharacterSelection::showSkinName() {
    setText(skinNameText, Clothes::inside(currentCharacter, skinNames.size())
                              ? skinNames[static_cast<std::size_t>(currentCharacter)]
                              : "");
}

void CharacterSelection::OnClickBuy() {
    LogAnalyticsEvent(engine(), "clicked_buy_item");
    auto cat = category(currentIndex);
    if (cat && Clothes::inside(cat->position, cat->items.size())) {
        const ItemCategory& kind = *ItemCategory::at(currentIndex);
        const int p = cat->position;
        StoredProgress progress(engine());
        const std::string number = std::to_string(p);
        const auto price = cat->prices.priceOf(p);
        if (progress.isOwned(kind, p)) {
            progress.equip(kind, p);
            LogAnalyticsEvent(engine(),
                              std::string(kEventWord[currentIndex]) + "_equipped_" + number);
            refreshPrice(currentIndex, p);
        } else if (!price) {
            // Not for sale: nothing to buy.
        } else if (progress.read(StoredKeys::TotalCoins) < *price) {
            setActive(outOfCashText, true);
            Invoke("TurnOffText", kMessageSeconds);
        } else {
            {
                // The item and its price together: a kill between them must not leave the
                // item owned and the coins unpaid.
                StoredTransaction purchase = progress.together();
                progress.grantItem(kind, p);
                progress.addCoins(-*price);
            }
            setParentActive(priceText, false);
            setText(buyEquipText, "EQUIP");
            setActive(confetti, true);
            SoundManager::Play(SoundManager::Sfx::Purchase);
            Invoke("TurnOffConfetti", kConfettiSeconds);
            LogAnalyticsEvent(
                engine(), std::string("item_purchased_") + kEventWord[currentIndex] + "_" + number);
        }
    }
    if (menuManager) menuManager->ShowPrice();
}

// Compares the stored choice with the browsing position. With nothing worn the answer is false,
// even though the position is then 0.
bool CharacterSelection::wearsShownItem() {
    auto cat = category(currentIndex);
    if (!cat) return false;
    const auto worn = StoredProgress(engine()).equipped(*ItemCategory::at(currentIndex));
    return worn && *worn == cat->position;
}

// Acts only during the guidance. It reads the stored outfit, so OnClickBuy must already have
// stored the equip for the same press; in the opposite order that press would be ignored.
void CharacterSelection::OnClickEquip() {
    StoredProgress progress(engine());
    // The guidance shares the buy/equip button: its step ends once that press has put the
    // shown item on, not on a purchase or a refusal.
    if (progress.read(StoredKeys::Customization) == 1) {
        if (!wearsShownItem()) return;
        playGuidanceSound();
        progress.write(StoredKeys::Customization, 0);
        setActive(confetti, true);
        setActive(equipText, true);
        // MulTut becomes 1 a few lines on, so another press during the delay could run the hat
        // step's branch; hiding the button prevents that.
        setBuyButtonShown(false);
        // Nothing is left for the arrow and the hand to point at.
        setActive(customizationTutArrow, false);
        setActive(customizationTutImage, false);
        progress.write(StoredKeys::MulTut, 1);
        Invoke("LoadNewScene", kNextStepDelay);
    } else if (progress.read(StoredKeys::MulTut) == 1) {
        if (!wearsShownItem()) return;
        playGuidanceSound();
        // Cleared before the delayed start, so a repeated call finds both flags at 0 and does not
        // schedule a second match.
        progress.write(StoredKeys::MulTut, 0);
        setBuyButtonShown(false);
        setActive(customizationTutArrow, false);
        setActive(customizationTutImage, false);
        setActive(confetti, true);
        Invoke("StartMulGame", kNextStepDelay);
    }
}

// Moves the pointer from the hat tab to the browsing arrow. Outside the hat step it returns at
// once, leaving ordinary use of the tab unaffected.
void CharacterSelection::OnClickHat() {
    if (StoredProgress(engine()).read(StoredKeys::MulTut) != 1) return;
    setActive(customizationTutArrowOnHat, false);
    setActive(customizationTutArrowOnArrow, true);
}

void CharacterSelection::OnClickHatArrow() {
    if (StoredProgress(engine()).read(StoredKeys::MulTut) != 1) return;
    setActive(customizationTutArrowOnArrow, false);
    // The shade and the hat picture give way to the button they led to.
    setActive(buyTutBg, false);
    setActive(buyTutHatImage, false);
    setActive(customizationTutArrow, true);
    setActive(customizationTutImage, true);
    setBuyButtonShown(true);
}

void CharacterSelection::OnClickBack() {
    if (clothes) clothes->OnChangeClothes();
    // Guidance left half-way starts over on the next visit.
    hideGuidance();
    // The guided steps may have hidden the button, and an ordinary visit has no other place that
    // shows it again.
    setBuyButtonShown(true);
}

// Only the pictures go; the stored flags stay, which is what lets OnClickCharacterSelection bring
// the guidance back.
void CharacterSelection::hideGuidance() {
    for (const Ref<GameObject>* o :
         {&customizationTutImage, &customizationTutArrow, &customizationTutArrowOnHat,
          &customizationTutArrowOnArrow, &buyTutBg, &buyTutHatImage, &equipText})
        setActive(*o, false);
}

// Relies on the button being the direct parent of its caption.
void CharacterSelection::setBuyButtonShown(bool shown) { setParentActive(buyEquipText, shown); }

void CharacterSelection::setButtonInteractable(bool interactable) {
    if (!buyEquipText) return;
    if (GameObject* holder = buyEquipText->gameObject().parent())
        if (auto* button = holder->getComponent<Button>()) button->interactable = interactable;
}

bool CharacterSelection::guidancePending(const StoredProgress& progress) {
    return progress.read(StoredKeys::Customization) == 1 || progress.read(StoredKeys::MulTut) == 1;
}

void CharacterSelection::StartMulGame() {
    setActive(confetti, false);
    if (!menuManager) return;
    MenuManager& menu = *menuManager;
    setActive(menu.characterSelectionUI, false);
    setActive(menu.startBtn, false);
    menu.OnClickModeSelection();
    setParentActive(menu.totalCoinsTextMain, false);
    if (menu.pm) menu.pm->setEnabled(true);
    if (menu.playerManager) menu.playerManager->setEnabled(true);
    if (menu.gameController) menu.gameController->gameObject().SetActive(true);
    if (menu.iceAttack) menu.iceAttack->setEnabled(true);
    if (menu.aIPath) menu.aIPath->setEnabled(true);
    menu.OnClickModeSelection();
    if (menu.gameController && menu.gameController->state().worldCanvas)
        menu.gameController->state().worldCanvas->setEnabled(false);
    menu.setEnabled(false);
    if (menu.gameController) menu.gameController->OnClickHide();
}

// Raises the cover before asking for the load, so the change happens behind it. Scene 3 is loaded
// if it exists, otherwise scene 1.
void CharacterSelection::LoadNewScene() {
    if (loadingCover) loadingCover->setEnabled(true);
    // Until the knock-out tutorial exists the step goes home, where the next visit to the shop
    // carries on with the hat step.
    engine().LoadSceneAsync(engine().hasScene(kTutorialScene) ? kTutorialScene : kMainScene);
}

void CharacterSelection::TurnOffText() { setActive(outOfCashText, false); }
void CharacterSelection::TurnOffConfetti() { setActive(confetti, false); }

}  // namespace icetag
