#include "match/FallingPlayers.h"

#include <string>

#include "combat/IceAttack.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace icetag {

void FallingPlayers::ShowFor(const std::vector<Ref<IceAttack>>& roster) {
    int through = 0, falling = 0;
    for (size_t i = 0; i < cubes.size(); ++i) {
        GameObject* cube = cubes[i].get();
        if (!cube) continue;
        const IceAttack* entry = i < roster.size() ? roster[i].get() : nullptr;
        cube->SetActive(entry != nullptr);
        if (!entry) continue;
        (entry->isQualified ? through : falling) += 1;
        if (auto* look = cube->getComponent<MeshRenderer>())
            look->material.colour = entry->isQualified ? kThroughColour : kFallingColour;
    }
    if (!caption) return;
    caption->setText(std::to_string(through) + " GO THROUGH ON GOLD \u2022 " +
                     std::to_string(falling) + " FALL");
    caption->gameObject().SetActive(true);
}

void FallingPlayers::OnDisable() {
    if (caption) caption->gameObject().SetActive(false);
}

}  // namespace icetag
