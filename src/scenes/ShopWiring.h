#pragma once

#include "content/GameContent.h"
#include "platform/core/Engine.h"

namespace icetag {

struct MainScene;
struct CharacterParts;
class Clothes;

// Dresses the player's two characters from the stored outfit, gives the shop panel its
// component and binds its buttons.
struct ShopWiring {
    static void Wire(Engine& engine, MainScene& scene, const GameContent& content);
    // Puts the outfit applier on a character built with every item: it wears the stored outfit.
    static Clothes& Dress(CharacterParts& parts);
};

}  // namespace icetag
