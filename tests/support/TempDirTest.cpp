/*
 * Checks both ends of a temp directory's life: its contents vanish with the object, and a root
 * that refuses new folders makes the constructor throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using testing::EnvironmentOverride;
using testing::ReadFile;
using testing::TempDir;

TEST(TempDir, HoldsWhatATestWritesAndTakesItAwayAfterwards) {
    std::filesystem::path kept;
    {
        // The inner block destroys the directory before the last check, so its path is copied out
        // first.
        TempDir dir;
        kept = dir.path();
        const std::string file = dir.write("note.txt", "ice");
        EXPECT_EQ(dir / "note.txt", std::filesystem::path(file));
        EXPECT_EQ(ReadFile(file), "ice");
        std::filesystem::create_directories(dir / "a/b");
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// A temp root where nothing can be made (procfs takes no new folders, even from root).
TEST(TempDir, AFolderThatCannotBeMadeIsAnErrorNamingWhere) {
    EnvironmentOverride root("TMPDIR", "/proc");
    std::string message;
    try {
        TempDir dir;
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    // If nothing was thrown the message is still empty, and this check fails too.
    EXPECT_NE(message.find("/proc/icetag-test-"), std::string::npos) << message;
}

}  // namespace
}  // namespace icetag
