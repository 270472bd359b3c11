#include "meta/OutfitDraws.h"

#include "platform/core/Engine.h"

namespace icetag {

namespace {
// Keeps the outfit stream apart from the game's stream of the same seed.
constexpr uint64_t kStreamSalt = 0x6f75746669747321ull;
}  // namespace

OutfitDraws::OutfitDraws(Engine& engine)
    : EngineService(engine), random_(engine.seed() ^ kStreamSalt) {}

}  // namespace icetag
