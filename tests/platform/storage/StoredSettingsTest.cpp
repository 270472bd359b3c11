#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/storage/StoredSettings.h"
#include "platform/storage/StoredTransaction.h"
#include "platform/trace/Trace.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using ::testing::HasSubstr;
using testing::TempDir;

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates, so bytes become the whole content whatever the path held before.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(StoredSettings, AbsentKeysReadZeroAndValuesSurviveReopening) {
    TempDir dir;
    {
        std::ostringstream diag;
        StoredSettings store(dir.path(), nullptr, diag);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.GetInt("Total Coins"), 0);
        EXPECT_FALSE(store.HasKey("Total Coins"));

        store.SetInt("Total Coins", 500);
        store.SetInt("Total Coins", 2500);  // overwrite, not a second row
        store.SetInt("Hats 20", 1);
        // The ends of the int range must come back without wrapping or clamping.
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        store.SetInt("Zero", 0);
        EXPECT_TRUE(store.HasKey("Zero"));
        EXPECT_EQ(diag.str(), "");
    }
    StoredSettings reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("Total Coins"), 2500);
    EXPECT_EQ(reopened.GetInt("Hats 20"), 1);
    EXPECT_EQ(reopened.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("Highest"), INT_MAX);
    // HasKey is what tells a stored 0 from an absent key, as GetInt gives 0 for both.
    EXPECT_TRUE(reopened.HasKey("Zero"));
    EXPECT_EQ(reopened.GetInt("Zero"), 0);
    // Keys are exact: case and spacing matter.
    EXPECT_FALSE(reopened.HasKey("Hats20"));
    EXPECT_FALSE(reopened.HasKey("total coins"));
}

TEST(StoredSettings, EveryWriteIsTraced) {
    TempDir dir;
    Trace trace;
    trace.keepInMemory(true);
    StoredSettings store(dir.path(), &trace);
    store.SetInt("Levels", 2);
    // Writing an unchanged value is traced again, while the read after it is not, so two events
    // are expected.
    store.SetInt("Levels", 2);
    store.GetInt("Levels");
    auto events = trace.eventsOfKind("store");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["key"], "Levels");
    EXPECT_EQ(events[0]["value"], 2);
}

// The child writes and is then killed (or exits without any cleanup) at once; the parent
// finds every value on reopening.
TEST(StoredSettings, WritesSurviveAProcessKilledRightAfterThem) {
    enum class End { KilledByParent, ExitsWithoutCleanup };
    for (End end : {End::KilledByParent, End::ExitsWithoutCleanup}) {
        SCOPED_TRACE(end == End::KilledByParent ? "SIGKILL" : "_exit");
        TempDir dir;
        // The child sends one byte through this pipe once its writes are done, so the parent does
        // not kill it too early.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            StoredSettings store(dir.path());
            // Values run from 1 to 20 and not from 0, since a lost key would read as 0 and pass
            // unnoticed.
            for (int i = 0; i < 20; ++i) store.SetInt("Glove " + std::to_string(i), i + 1);
            store.SetInt("Total Coins", 4242);
            // _exit runs no destructors, so the store is never closed in an orderly way.
            if (end == End::ExitsWithoutCleanup) _exit(0);
            char byte = 'w';
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            for (;;) pause();
        }
        // With its own write end closed, the parent's read returns 0 if the child dies early,
        // instead of blocking for ever.
        close(ready[1]);
        if (end == End::KilledByParent) {
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);
            ASSERT_EQ(kill(child, SIGKILL), 0);
        }
        int status = 0;
        // The child must be gone before its directory is opened again, and its status proves which
        // end it met.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        if (end == End::KilledByParent) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }

        std::ostringstream diag;
        StoredSettings reopened(dir.path(), nullptr, diag);
        EXPECT_EQ(diag.str(), "");
        EXPECT_EQ(reopened.GetInt("Total Coins"), 4242);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(reopened.GetInt("Glove " + std::to_string(i)), i + 1);
    }
}

TEST(StoredSettings, WritesMadeTogetherReachTheFileInOneCommit) {
    // A process that ends inside the transaction has stored none of it; one that ends right
    // after has stored all of it.
    for (bool endsInside : {true, false}) {
        SCOPED_TRACE(endsInside ? "ends inside" : "ends after");
        TempDir dir;
        {
            StoredSettings store(dir.path());
            store.SetInt("Total Coins", 1000);
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StoredSettings store(dir.path());
            {
                StoredTransaction purchase(store);
                store.SetInt("Hats 3", 1);
                {
                    StoredTransaction inner(store);  // nested: still the outer commit
                    store.SetInt("Total Coins", 400);
                }
                if (store.GetInt("Total Coins") != 400) _exit(4);  // reads see it at once
                if (endsInside) _exit(0);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        StoredSettings reopened(dir.path());
        EXPECT_EQ(reopened.GetInt("Total Coins"), endsInside ? 1000 : 400);
        EXPECT_EQ(reopened.HasKey("Hats 3"), !endsInside);
    }
}

TEST(StoredSettings, ACommitObserverSeesEachCommitWithItsKeys) {
    StoredSettings store = StoredSettings::inMemory();
    std::vector<std::vector<std::pair<std::string, int>>> commits;
    store.setCommitObserver([&](const auto& rows) { commits.push_back(rows); });
    store.SetInt("Total Coins", 1);
    {
        StoredTransaction together(store);
        store.SetInt("Total Coins", 501);
        store.SetInt("Levels", 2);
        store.SetInt("Total Coins", 502);  // the last value of a key is the one committed
    }
    { StoredTransaction empty(store); }
    using Rows = std::vector<std::pair<std::string, int>>;
    ASSERT_EQ(commits.size(), 2u);
    EXPECT_EQ(commits[0], (Rows{{"Total Coins", 1}}));
    EXPECT_EQ(commits[1], (Rows{{"Total Coins", 502}, {"Levels", 2}}));
}

TEST(StoredSettings, RowsThisGameDidNotWriteAreSkippedOrClampedAndTheRestKept) {
    TempDir dir;
    {
        StoredSettings store(dir.path());
        store.SetInt("Total Coins", 900);
        store.SetInt("Levels", 4);
    }
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir / StoredSettings::kFileName).c_str(), &raw), SQLITE_OK);
        SqliteDb db(raw);
        ASSERT_EQ(sqlite3_exec(raw,
                               "INSERT INTO settings VALUES('Hats 1', 'abc'), ('Hats 2', '123abc'),"
                               "('Hats 3', 1.5), (x'00ff', 1), ('User Victories', 1099511627776),"
                               "('Current Skin', -1099511627776)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    std::ostringstream diag;
    StoredSettings store(dir.path(), nullptr, diag);
    EXPECT_FALSE(store.movedAsideTo());
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("Total Coins"), 900);
    EXPECT_EQ(store.GetInt("Levels"), 4);
    for (const char* skipped : {"Hats 1", "Hats 2", "Hats 3"}) EXPECT_FALSE(store.HasKey(skipped));
    EXPECT_EQ(store.GetInt("User Victories"), INT_MAX);
    EXPECT_EQ(store.GetInt("Current Skin"), INT_MIN);
    const std::string said = diag.str();
    EXPECT_THAT(said, HasSubstr("skipped 4 rows"));
    EXPECT_THAT(said, HasSubstr("2 values beyond 32 bits"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    // A bad row gives way to the game's own next write of its key.
    store.SetInt("Hats 1", 1);
    StoredSettings reopened(dir.path(), nullptr, diag);
    EXPECT_EQ(reopened.GetInt("Hats 1"), 1);
}

TEST(StoredSettings, ARowWithoutAKeyIsSkippedAndATableOfAnotherShapeIsReadNotMoved) {
    // A settings table of no fixed shape: its key may be NULL, and it takes no upsert.
    TempDir dir;
    const std::filesystem::path file = dir / StoredSettings::kFileName;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        SqliteDb db(raw);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE settings(key, value);"
                               "INSERT INTO settings VALUES(NULL, 5), ('Total Coins', 9)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    std::ostringstream diag;
    StoredSettings store(dir.path(), nullptr, diag);
    EXPECT_FALSE(store.movedAsideTo());
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.GetInt("Total Coins"), 9);
    EXPECT_THAT(diag.str(), HasSubstr("changes will not be saved"));
    EXPECT_THAT(diag.str(), HasSubstr("skipped 1 row without a text key"));
    EXPECT_THAT(diag.str(), HasSubstr("(no key)"));
}

// A store file with progress in it, then damaged in the middle of its pages.
std::string damagedStoreBytes(const TempDir& scratch) {
    std::filesystem::path dir = scratch / "source";
    {
        StoredSettings store(dir);
        // Enough rows to spread beyond the first page, as only later pages are damaged.
        for (int i = 0; i < 400; ++i) store.SetInt("Key number " + std::to_string(i), i);
    }
    // Read after the store is closed. From byte 4096 on, odd-numbered 512-byte blocks are
    // overwritten: 4096 / 512 = 8 is even and stays, 4608 / 512 = 9 is odd and is lost.
    std::string bytes = readBytes(dir / StoredSettings::kFileName);
    // Stripes over every page after the first (the header and schema stay intact).
    for (size_t i = 4096; i < bytes.size(); ++i)
        if ((i / 512) % 2) bytes[i] = '\xA5';
    return bytes;
}

// A valid SQLite database of some other program.
std::string foreignDatabaseBytes(const TempDir& scratch, const char* sql) {
    std::filesystem::path path = scratch / "foreign.db";
    // Two cases share this path; without the removal the second script would run on the first
    // one's database.
    std::filesystem::remove(path);
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    SqliteDb db(raw);
    sqlite3_exec(raw, sql, nullptr, nullptr, nullptr);
    db.reset();
    return readBytes(path);
}

TEST(StoredSettings, UnreadableFileIsMovedAsideKeptAndReported) {
    TempDir scratch;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first text holds a zero byte, so its length of 26 (22 characters of text plus 4 bytes)
    // is given; without it the string would end at the zero.
    const Case cases[] = {
        {"garbage",
         std::string("this is not a database\0\x01\x02\xff", 26) + std::string(5000, 'x')},
        {"damaged pages", damagedStoreBytes(scratch)},
        {"another program's database",
         foreignDatabaseBytes(scratch, "PRAGMA application_id=1234; CREATE TABLE t(x);")},
        {"unmarked database with other tables",
         foreignDatabaseBytes(scratch, "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path file = dir / StoredSettings::kFileName;
        writeBytes(file, c.bytes);

        std::ostringstream diag;
        StoredSettings store(dir.path(), nullptr, diag);
        ASSERT_TRUE(store.movedAsideTo().has_value());
        const std::filesystem::path aside = *store.movedAsideTo();
        EXPECT_EQ(aside.parent_path(), dir.path());
        // A plain true or false check, so a mismatch does not print whole files of binary data.
        EXPECT_TRUE(readBytes(aside) == c.bytes) << "the moved file was changed";
        EXPECT_THAT(diag.str(), HasSubstr(aside.string()));
        EXPECT_THAT(diag.str(), HasSubstr("starting from defaults"));
        const std::string message = diag.str();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

        // A fresh store in its place, empty and working.
        EXPECT_TRUE(store.persistent());
        // The damaged store held this key with value 1, so finding it would mean old rows were
        // carried over.
        EXPECT_FALSE(store.HasKey("Key number 1"));
        store.SetInt("Total Coins", 7);
    }
}

TEST(StoredSettings, SecondCorruptFileGetsItsOwnNameAndTheFirstIsKept) {
    TempDir dir;
    const std::filesystem::path file = dir / StoredSettings::kFileName;
    std::filesystem::path first, second;
    for (auto* slot : {&first, &second}) {
        // Different bytes for the two rounds show below which file ended up under which name.
        writeBytes(file, slot == &first ? std::string(3000, 'a') : std::string(3000, 'b'));
        std::ostringstream diag;
        StoredSettings store(dir.path(), nullptr, diag);
        ASSERT_TRUE(store.movedAsideTo());
        *slot = *store.movedAsideTo();
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(readBytes(first), std::string(3000, 'a'));
    EXPECT_EQ(readBytes(second), std::string(3000, 'b'));

    // The replacement written after the second move opens cleanly.
    std::ostringstream diag;
    StoredSettings store(dir.path(), nullptr, diag);
    EXPECT_FALSE(store.movedAsideTo());
    EXPECT_EQ(diag.str(), "");
}

TEST(StoredSettings, DirectoryThatCannotBeCreatedFallsBackToMemory) {
    TempDir scratch;
    writeBytes(scratch / "plainfile", "x");
    std::ostringstream diag;
    // plainfile is a regular file, so no directory can be made beneath it.
    StoredSettings store(scratch / "plainfile" / "icetag", nullptr, diag);
    EXPECT_FALSE(store.persistent());
    EXPECT_THAT(diag.str(), HasSubstr("cannot create data directory"));
    EXPECT_THAT(diag.str(), HasSubstr("kept in memory"));

    store.SetInt("Levels", 3);
    EXPECT_EQ(store.GetInt("Levels"), 3);
    EXPECT_TRUE(store.HasKey("Levels"));
    EXPECT_EQ(readBytes(scratch / "plainfile"), "x");
}

TEST(StoredSettings, InMemoryStoreWorksAndTraces) {
    Trace trace;
    trace.keepInMemory(true);
    StoredSettings store = StoredSettings::inMemory(&trace);
    EXPECT_FALSE(store.persistent());
    store.SetInt("First Play", 1);
    EXPECT_EQ(store.GetInt("First Play"), 1);
    EXPECT_EQ(trace.eventsOfKind("store").size(), 1u);
}

}  // namespace
}  // namespace icetag
