#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/storage/StoredSettings.h"
#include "support/TempDir.h"

namespace icetag {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TempDir;

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A directory nobody may write into while this lives: plain permissions for a user; for
// root, who ignores them, the file system's immutable flag.
class ReadOnlyDirectory {
  public:
    // Leaves ok_ false when the directory could not be locked, for instance on a file system
    // without inode flags, so callers check ok() before relying on the lock.
    explicit ReadOnlyDirectory(const std::filesystem::path& dir) : dir_(dir) {
        if (geteuid() != 0) {
            ok_ = chmod(dir.c_str(), 0555) == 0;
            return;
        }
        // The descriptor stays open because the destructor needs it to clear the flag; fd_ >= 0
        // also tells the destructor that this way was taken and not chmod.
        fd_ = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
        // Added to the flags just read, so the directory's other flags are kept.
        flags |= FS_IMMUTABLE_FL;
        ok_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~ReadOnlyDirectory() {
        if (fd_ >= 0) {
            int flags = 0;
            if (ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(fd_, FS_IOC_SETFLAGS, &flags);
            }
            close(fd_);
        } else {
            chmod(dir_.c_str(), 0755);
        }
    }
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;
    bool ok() const { return ok_; }

  private:
    std::filesystem::path dir_;
    int fd_ = -1;
    bool ok_ = false;
};

TEST(StoredSettingsHostile, AReadOnlyDataDirectoryKeepsItsProgressAndSaysNothingIsSaved) {
    TempDir dir;
    {
        StoredSettings store(dir.path());
        store.SetInt("Total Coins", 1234);
        store.SetInt("Levels", 7);
    }
    const std::string before = readBytes(dir / StoredSettings::kFileName);
    // Declared after dir, so it is destroyed first and lifts the lock before TempDir goes away.
    ReadOnlyDirectory lock(dir.path());
    if (!lock.ok()) GTEST_SKIP() << "cannot make a read-only directory here";

    std::ostringstream diag;
    StoredSettings store(dir.path(), nullptr, diag);
    EXPECT_EQ(store.GetInt("Total Coins"), 1234);
    EXPECT_EQ(store.GetInt("Levels"), 7);
    EXPECT_FALSE(store.persistent());
    EXPECT_THAT(diag.str(), HasSubstr("changes will not be saved"));
    store.SetInt("Total Coins", 1734);  // kept for the run
    EXPECT_EQ(store.GetInt("Total Coins"), 1734);
    EXPECT_EQ(readBytes(dir / StoredSettings::kFileName), before);
}

// The store of a game killed right after a write: the file and its log as they were.
void copyOfAStoreStillOpen(const std::filesystem::path& into) {
    TempDir live;
    StoredSettings store(live.path());
    store.SetInt("Total Coins", 900);
    store.SetInt("Hats 3", 1);
    std::filesystem::create_directories(into);
    // Copied while the store is still open, because SQLite normally folds the log into the main
    // file and deletes it when the last connection closes.
    for (const char* suffix : {"", "-wal"})
        std::filesystem::copy_file(live / (std::string(StoredSettings::kFileName) + suffix),
                                   into / (std::string(StoredSettings::kFileName) + suffix));
}

TEST(StoredSettingsHostile, AReadOnlyDataDirectoryAfterACrashReadsWhatTheLogHolds) {
    TempDir dir;
    const std::filesystem::path data = dir / "data";
    copyOfAStoreStillOpen(data);
    ReadOnlyDirectory lock(data);
    if (!lock.ok()) GTEST_SKIP() << "cannot make a read-only directory here";

    std::ostringstream diag;
    StoredSettings store(data, nullptr, diag);
    EXPECT_EQ(store.GetInt("Total Coins"), 900);
    EXPECT_EQ(store.GetInt("Hats 3"), 1);
    EXPECT_FALSE(store.persistent());
    EXPECT_THAT(diag.str(), HasSubstr("changes will not be saved"));
    EXPECT_THAT(diag.str(), Not(HasSubstr("not an error")));
}

// Files may not grow while this lives: what a full disk does to every write.
class NoRoomToWrite {
  public:
    NoRoomToWrite() {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit none = before_;
        none.rlim_cur = 0;
        ok_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~NoRoomToWrite() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    NoRoomToWrite(const NoRoomToWrite&) = delete;
    NoRoomToWrite& operator=(const NoRoomToWrite&) = delete;
    bool ok() const { return ok_; }

  private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
    bool ok_ = false;
};

TEST(StoredSettingsHostile, AFileThatCannotBeWrittenIsReadAndNeverMovedAside) {
    TempDir dir;
    {
        StoredSettings store(dir.path());
        store.SetInt("Total Coins", 1234);
        store.SetInt("Glove 2", 1);
    }
    const std::string before = readBytes(dir / StoredSettings::kFileName);
    std::ostringstream diag;
    {
        NoRoomToWrite full;
        ASSERT_TRUE(full.ok());
        StoredSettings store(dir.path(), nullptr, diag);
        EXPECT_FALSE(store.movedAsideTo());
        EXPECT_FALSE(store.persistent());
        EXPECT_EQ(store.GetInt("Total Coins"), 1234);
        EXPECT_EQ(store.GetInt("Glove 2"), 1);
        store.SetInt("Total Coins", 1235);  // the run goes on with it
        EXPECT_EQ(store.GetInt("Total Coins"), 1235);
    }
    EXPECT_THAT(diag.str(), HasSubstr("changes will not be saved"));
    EXPECT_THAT(diag.str(), Not(HasSubstr("moved")));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
            << entry.path();
    EXPECT_EQ(readBytes(dir / StoredSettings::kFileName), before);
    // Once there is room again, the progress is all there.
    StoredSettings later(dir.path());
    EXPECT_EQ(later.GetInt("Total Coins"), 1234);
}

TEST(StoredSettingsHostile, AGarbageLogIsKeptAsideAndAValidOneIsRead) {
    TempDir dir;
    const std::filesystem::path valid = dir / "valid", garbage = dir / "garbage";
    copyOfAStoreStillOpen(valid);
    copyOfAStoreStillOpen(garbage);
    const std::filesystem::path log = garbage / "settings.db-wal";
    // An SQLite log begins with a 32-byte header, so a longer file holds more than the header
    // alone.
    ASSERT_GT(std::filesystem::file_size(log), 32u);
    std::string bytes = readBytes(log);
    // Replaces just the header, with 11, 48, 85 and so on, so the log is no longer recognised
    // while the rest of its bytes stay.
    for (size_t i = 0; i < 32; ++i) bytes[i] = static_cast<char>(i * 37 + 11);
    std::ofstream(log, std::ios::binary | std::ios::trunc) << bytes;

    std::ostringstream quiet;
    StoredSettings kept(valid, nullptr, quiet);
    EXPECT_EQ(quiet.str(), "");
    EXPECT_EQ(kept.GetInt("Total Coins"), 900) << "the log held the last writes";

    std::ostringstream diag;
    StoredSettings store(garbage, nullptr, diag);
    EXPECT_THAT(diag.str(), HasSubstr("not a valid log"));
    EXPECT_TRUE(store.persistent());
    bool keptAside = false;
    // The name is matched by its prefix, since more may follow it, and the content is compared
    // with the spoiled bytes.
    for (const auto& entry : std::filesystem::directory_iterator(garbage))
        if (entry.path().filename().string().rfind("settings.db-wal.unreadable", 0) == 0)
            keptAside = readBytes(entry.path()) == bytes;
    EXPECT_TRUE(keptAside) << "the damaged log is kept, byte for byte";
}

TEST(StoredSettingsHostile, AnOutOfRangeValueIsReportedOncePerKey) {
    std::ostringstream diag;
    TempDir dir;
    StoredSettings store(dir.path(), nullptr, diag);
    // Three reports for one key give one line, and Levels adds the second, where 99 is replaced by
    // 12.
    for (int i = 0; i < 3; ++i) store.noteOutOfRange("Total Coins", -5, 0);
    store.noteOutOfRange("Levels", 99, 12);
    const std::string said = diag.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_THAT(said, HasSubstr("\"Total Coins\" holds -5"));
    EXPECT_THAT(said, HasSubstr("using 12"));
}

}  // namespace
}  // namespace icetag
