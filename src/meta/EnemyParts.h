#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace icetag {

// Gives an AI character a random outfit when it starts: one skin and one item of each list,
// any entry alike. The template starts with everything hidden; the mouth is whatever the
// template shows.
class EnemyParts : public Component {
  public:
    std::vector<Ref<GameObject>> skins;
    std::vector<Ref<GameObject>> gloves;
    std::vector<Ref<GameObject>> bodyParts;
    std::vector<Ref<GameObject>> hats;
    std::vector<Ref<GameObject>> eyes;

    void Start() override;
};

}  // namespace icetag
