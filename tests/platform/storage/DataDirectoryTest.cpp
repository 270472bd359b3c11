/*
 * Checks where the game keeps its data and whether that place can be used. resolve picks a path
 * from an optional override and an environment lookup, and ensureWritable creates the directory,
 * tries it out and explains a refusal on the given stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/storage/DataDirectory.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

TEST(DataDirectory, ResolvesOverrideThenXdgThenHome) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> override;
        Env env;
        std::filesystem::path expected;
    };
    // An override is taken as it stands, while XDG_DATA_HOME gets icetag appended and HOME gets
    // .local/share/icetag. Empty values count as unset, and a relative XDG path is passed over in
    // favour of HOME.
    const Case cases[] = {
        {"override wins", "/srv/game", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/srv/game"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, "/x/data/icetag"},
        {"relative xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/icetag"},
        {"empty xdg ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/icetag"},
        {"empty override ignored",
         std::filesystem::path(),
         {{"HOME", "/h"}},
         "/h/.local/share/icetag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behaves like getenv: null for an unset name, otherwise a pointer into c.env, which
        // outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDirectory::resolve(c.override, env), c.expected);
    }
}

TEST(DataDirectory, CreatesMissingDirectoriesAndRejectsAFileInTheWay) {
    testing::TempDir scratch;
    std::ostringstream diag;
    EXPECT_TRUE(DataDirectory::ensureWritable(scratch / "a/b/icetag", diag));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "a/b/icetag"));
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "a/b/icetag"));  // the probe is cleaned up
    EXPECT_EQ(diag.str(), "");

    std::ofstream(scratch / "file") << "x";
    EXPECT_FALSE(DataDirectory::ensureWritable(scratch / "file", diag));
    // The message has to name the path that was refused.
    EXPECT_NE(diag.str().find((scratch / "file").string()), std::string::npos);
}

}  // namespace
}  // namespace icetag
