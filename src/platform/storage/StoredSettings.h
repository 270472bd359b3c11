#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/SqliteHandles.h"

namespace icetag {

class Trace;

// The game's stored settings: integers under string keys, kept in one SQLite file in the data
// directory. Reads come from a cache loaded at open; every write is its own committed
// transaction with a full sync, so it survives the process being killed the moment SetInt
// returns, and writes that belong together are committed as one (StoredTransaction).
// Only a file that is really damaged (or another program's) is moved aside (kept) and the game
// starts from defaults. A file that cannot be written or opened for now (a read-only
// directory, a full disk, an I/O error, a lock) is read where it can be and the run saves
// nothing; a row this game did not write is skipped, a value beyond 32 bits clamped. All of it
// is reported once on `diagnostics`, never thrown.
class StoredSettings {
  public:
    static constexpr const char* kFileName = "settings.db";

    // Opens `<dataDir>/settings.db`, creating the directory and the file when missing.
    explicit StoredSettings(const std::filesystem::path& dataDir, Trace* trace = nullptr,
                            std::ostream& diagnostics = std::cerr);
    // A store that lasts for this object's lifetime only.
    static StoredSettings inMemory(Trace* trace = nullptr);

    StoredSettings(StoredSettings&&) noexcept = default;
    StoredSettings& operator=(StoredSettings&&) = delete;
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    int GetInt(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    // Stored all the same, but left out of the trace (what the desktop decides, such as where
    // the window sits, is no part of the game's record).
    void SetIntUntraced(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    // Says, once a run for each key, that its stored value is out of range and which value
    // the game uses instead.
    void noteOutOfRange(std::string_view key, int stored, int used);

    // Called with the keys and values of every commit, in order, as the file would get them
    // (also for a store in memory): what a process killed between two commits leaves.
    using CommitObserver = std::function<void(const std::vector<std::pair<std::string, int>>&)>;
    void setCommitObserver(CommitObserver observer) { commitObserver_ = std::move(observer); }

    // False when writes only reach memory (no usable file this run).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& filePath() const { return path_; }
    // Where an unreadable file found at open was moved.
    const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAside_; }

  private:
    friend class StoredTransaction;
    void beginTogether() { ++togetherDepth_; }
    void endTogether();

    struct InMemoryTag {};
    StoredSettings(InMemoryTag, Trace* trace);

    enum class OpenResult { Opened, ReadOnly, Unreadable, Unavailable };
    enum class Access { ReadWrite, ReadOnly };
    OpenResult open(std::string& why, Access access = Access::ReadWrite);
    // SQLITE_OK, or the code that stopped the read.
    int loadAll(std::string& why);
    // Reads the store, log included, from a copy in a folder of its own: where the data
    // directory cannot be written SQLite cannot open the log beside the file.
    int openCopyForReading(sqlite3*& raw);
    void reportBadRows();
    // Drops the file and whatever was read from it: the run goes on from defaults in memory.
    void closeToMemory();
    void keepAsideBadLog(std::ostream& diagnostics);
    bool writeRow(std::string_view key, int value, std::string& why);
    void commit(const std::vector<std::pair<std::string, int>>& rows);
    void reportWriteFailure(std::string_view key, const std::string& why);

    Trace* trace_ = nullptr;
    std::ostream* diagnostics_ = nullptr;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    std::map<std::string, int, std::less<>> values_;
    // Declared in this order so the statement is finalized before the connection closes.
    SqliteDb db_;
    SqliteStatement upsert_;
    bool lastWriteFailed_ = false;
    int togetherDepth_ = 0;
    std::vector<std::pair<std::string, int>> pending_;
    CommitObserver commitObserver_;
    // What loading left out or changed, reported once after the open.
    int skippedRows_ = 0, clampedRows_ = 0;
    std::string firstSkipped_, firstClamped_;
    std::filesystem::path readCopy_;
    std::set<std::string, std::less<>> reportedOutOfRange_;
};

}  // namespace icetag
