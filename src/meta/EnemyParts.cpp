#include "meta/EnemyParts.h"

#include "meta/Clothes.h"
#include "meta/OutfitDraws.h"
#include "platform/core/Engine.h"

namespace icetag {
namespace {

// Any entry of the list, the last one too. Nothing for an empty list.
int draw(Random& random, std::size_t n) {
    if (n == 0) return -1;
    return random.Range(0, static_cast<int>(n));
}

}  // namespace

void EnemyParts::Start() {
    Random& random = engine().service<OutfitDraws>().random();
    Clothes::setSkinShown(skins, draw(random, skins.size()), true);
    for (const auto* items : {&gloves, &bodyParts, &hats, &eyes})
        Clothes::setShown(*items, draw(random, items->size()), true);
}

}  // namespace icetag
