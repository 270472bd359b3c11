/*
 * Finds the ice shatters that are really being drawn and counts their pieces; the count goes
 * through the same filter as the list.
 */
#pragma once

#include <vector>

#include "combat/Explode.h"
#include "platform/core/Engine.h"
#include "platform/physics/DebrisBatch.h"
#include "platform/render/MeshBatch.h"

namespace icetag::testing {

// The live shatters whose pieces are on screen: each piece drawn by its batch.
inline std::vector<const DebrisBatch*> drawnShatters(Engine& engine) {
    std::vector<const DebrisBatch*> found;
    for (DebrisBatch* b : engine.FindObjectsOfType<DebrisBatch>()) {
        const auto* look = b->GetComponent<MeshBatch>();
        // The look is tested for null before use. Models must match pieces one to one: a batch
        // with 5 pieces and 4 models is left out whole.
        if (b->gameObject().name() == Explode::kPiecesName && look && look->enabled() &&
            look->models.size() == b->pieces().size())
            found.push_back(b);
    }
    return found;
}

inline size_t icePieceCount(Engine& engine) {
    size_t n = 0;
    for (const DebrisBatch* b : drawnShatters(engine)) n += b->pieces().size();
    return n;
}

}  // namespace icetag::testing
