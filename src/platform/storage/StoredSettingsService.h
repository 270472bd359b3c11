#pragma once

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string_view>

#include "platform/core/EngineService.h"
#include "platform/storage/StoredSettings.h"
#include "platform/storage/StoredTransaction.h"

namespace icetag {

// The stored settings as an engine service; writes reach the engine's trace.
// Created on first use it keeps the settings in memory only (tests, demos); the runner
// provides the file-backed one for the data directory.
class StoredSettingsService : public EngineService {
  public:
    explicit StoredSettingsService(Engine& engine);
    StoredSettingsService(Engine& engine, const std::filesystem::path& dataDir,
                          std::ostream& diagnostics = std::cerr);

    int GetInt(std::string_view key) const { return settings_.GetInt(key); }
    void SetInt(std::string_view key, int value) { settings_.SetInt(key, value); }
    bool HasKey(std::string_view key) const { return settings_.HasKey(key); }
    // Writes until the returned object goes are committed as one.
    StoredTransaction together() { return StoredTransaction(settings_); }

    StoredSettings& settings() { return settings_; }
    const StoredSettings& settings() const { return settings_; }

  private:
    StoredSettings settings_;
};

}  // namespace icetag
