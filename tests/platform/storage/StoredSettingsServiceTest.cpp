/*
 * Checks StoredSettingsService in its two forms: given a directory and handed to the engine it
 * saves to disk, and created by the engine on first use it keeps values for the run only.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/storage/StoredSettingsService.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

TEST(StoredSettingsService, ProvidedFileStorePersistsAndWritesReachTheEngineTrace) {
    testing::TempDir dir;
    {
        // The first engine and its store are gone at the end of this scope, so the value read
        // later can only come from the directory.
        Engine engine;
        engine.trace().keepInMemory(true);
        engine.provide(std::make_unique<StoredSettingsService>(engine, dir.path()));
        auto& store = engine.service<StoredSettingsService>();
        EXPECT_TRUE(store.settings().persistent());
        store.SetInt("Total Coins", 500);
        ASSERT_EQ(engine.trace().eventsOfKind("store").size(), 1u);
        EXPECT_EQ(engine.trace().eventsOfKind("store")[0]["key"], "Total Coins");
    }
    Engine engine;
    engine.provide(std::make_unique<StoredSettingsService>(engine, dir.path()));
    EXPECT_EQ(engine.service<StoredSettingsService>().GetInt("Total Coins"), 500);
}

TEST(StoredSettingsService, CreatedOnFirstUseItKeepsValuesInMemoryOnly) {
    Engine engine;
    auto& store = engine.service<StoredSettingsService>();
    EXPECT_FALSE(store.settings().persistent());
    store.SetInt("Levels", 2);
    EXPECT_EQ(store.GetInt("Levels"), 2);
}

}  // namespace
}  // namespace icetag
