#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/OutfitContent.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

class Rigidbody;

// The parts of a built character that components and outfits refer to.
struct CharacterParts {
    Ref<GameObject> root;
    Ref<GameObject> body;
    Ref<Rigidbody> rb;
    Ref<Animator> animator;
    // One object per skin, each carrying that skin's body renderer; one renderer is on.
    std::vector<Ref<GameObject>> skins;
    // Item objects by category (gloves, body parts, hats, mouths, eyes), all hidden.
    std::array<std::vector<Ref<GameObject>>, OutfitContent::kCategories> items;
    Ref<GameObject> leftFoot;
    Ref<GameObject> rightFoot;
    Ref<GameObject> crown;
    Ref<GameObject> iceBox;
    // Player only: the collider portals look for.
    Ref<GameObject> playerHit;
    // AI only: the off-screen marker, the collider mud looks for, the rescue volume.
    Ref<GameObject> indicator;
    Ref<GameObject> enemyBody;
    Ref<GameObject> rescueZone;
};

// A round, friendly character built from primitives: body, face, hands and feet, every
// wearable item of its lists (hidden), foot anchors, a crown and the ice block that shows
// while it is frozen. The root stands at the character's feet and carries its body.
class CharacterBuilder {
  public:
    // Display: the character the menus pose and the shop dresses; it takes no part in play.
    enum class Role { Player, Hider, Seeker, Display };

    struct Options {
        Role role = Role::Hider;
        std::string name;
        // Positions in the outfit lists that this character can wear; empty: every item.
        std::array<std::vector<int>, OutfitContent::kCategories> itemChoice;
        std::vector<int> skinChoice;
        // The position in the skin choice whose renderer starts on; -1: none.
        int shownSkin = 0;
    };

    // The running animation's foot contacts, which print footprints in mud.
    static std::vector<AnimationEvent> FootfallEvents();

    static CharacterParts Build(Engine& engine, const OutfitContent& outfits,
                                const Options& options, GameObject* parent = nullptr);
};

}  // namespace icetag
