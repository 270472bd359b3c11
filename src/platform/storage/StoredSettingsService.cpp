/*
 * Gives the engine a settings store, in memory or backed by a data directory; both keep a pointer
 * to the engine's trace, which must outlive them.
 */
#include "platform/storage/StoredSettingsService.h"

#include "platform/core/Engine.h"

namespace icetag {

StoredSettingsService::StoredSettingsService(Engine& engine)
    : EngineService(engine), settings_(StoredSettings::inMemory(&engine.trace())) {}

StoredSettingsService::StoredSettingsService(Engine& engine, const std::filesystem::path& dataDir,
                                             std::ostream& diagnostics)
    : EngineService(engine), settings_(dataDir, &engine.trace(), diagnostics) {}

}  // namespace icetag
