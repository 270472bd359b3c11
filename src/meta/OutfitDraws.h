#pragma once

#include "platform/core/EngineService.h"
#include "platform/core/Random.h"

namespace icetag {

// The random source of the AI characters' outfits, apart from the game's own: what an AI
// wears never changes how a match plays out, and a run with a given seed dresses its AIs the
// same way every time.
class OutfitDraws : public EngineService {
  public:
    explicit OutfitDraws(Engine& engine);
    Random& random() { return random_; }

  private:
    Random random_;
};

}  // namespace icetag
