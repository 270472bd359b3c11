#pragma once

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/storage/SqliteHandles.h"

namespace icetag {

class Trace;

// The game's stored settings: integers under string keys, kept in one SQLite file in the data
// directory. Reads come from a cache loaded at open; every write is its own committed
// transaction with a full sync, so it survives the process being killed the moment SetInt
// returns. A file that cannot be read is moved aside (kept) and the game starts from
// defaults; a directory that cannot be written leaves the store in memory for the run.
// Both are reported on `diagnostics`, never thrown.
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

    // False when writes only reach memory (no usable file this run).
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& filePath() const { return path_; }
    // Where an unreadable file found at open was moved.
    const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAside_; }

  private:
    struct InMemoryTag {};
    StoredSettings(InMemoryTag, Trace* trace);

    enum class OpenResult { Opened, ReadOnly, Unreadable, Unavailable };
    enum class Access { ReadWrite, ReadOnly };
    OpenResult open(std::string& why, Access access = Access::ReadWrite);
    bool loadAll(std::string& why);
    // Drops the file and whatever was read from it: the run goes on from defaults in memory.
    void closeToMemory();
    void keepAsideBadLog(std::ostream& diagnostics);
    bool writeRow(std::string_view key, int value, std::string& why);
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
    std::set<std::string, std::less<>> reportedOutOfRange_;
};

}  // namespace icetag
