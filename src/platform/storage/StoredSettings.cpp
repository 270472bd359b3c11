#include "platform/storage/StoredSettings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/core/PrintableExcerpt.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/MoveAside.h"
#include "platform/trace/Trace.h"

namespace icetag {
namespace {

// Marks the file as ours, so a database of another program found under our name is not
// mistaken for progress.
constexpr int kApplicationId = 0x49435447;  // "ICTG"

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool exec(sqlite3* db, const char* sql, std::string& why) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    why = message ? message : errorText(db);
    sqlite3_free(message);
    return false;
}

// The first column of the first row, or nothing when the statement fails.
std::optional<std::string> firstText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement stmt(raw);
    if (rc != SQLITE_OK) return std::nullopt;
    rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return std::string();
    if (rc != SQLITE_ROW) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return std::string(text ? reinterpret_cast<const char*>(text) : "");
}

// The check lists every problem, one a line, after a heading; the first one is enough.
std::string firstProblem(const std::string& report) {
    size_t start = 0;
    if (report.rfind("***", 0) == 0) start = report.find('\n') + 1;
    if (start == 0 || start > report.size()) start = 0;
    return report.substr(start, report.find('\n', start) - start);
}

// A file URI for SQLite that reads the store without looking for a log.
std::string immutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Whether a write-ahead log starts with a header SQLite wrote: magic, format, page size and
// the header's own checksum. SQLite quietly drops a log whose header is wrong, and with it
// whatever the file held.
bool walHeaderIsValid(const std::filesystem::path& wal) {
    unsigned char h[32];
    std::ifstream in(wal, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    const uint32_t magic = bigEndian(h);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    if (bigEndian(h + 4) != 3007000) return false;
    const uint32_t page = bigEndian(h + 8);
    if (page != 1 && (page < 512 || page > 65536 || (page & (page - 1)) != 0)) return false;
    const bool bigEndianWords = magic == 0x377f0683;
    auto word = [&](int at) {
        const unsigned char* p = h + at;
        return bigEndianWords ? bigEndian(p)
                              : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 |
                                    uint32_t{p[0]};
    };
    uint32_t s0 = 0, s1 = 0;
    for (int at = 0; at < 24; at += 8) {
        s0 += word(at) + s1;
        s1 += word(at + 4) + s0;
    }
    return s0 == bigEndian(h + 24) && s1 == bigEndian(h + 28);
}

// A file SQLite finds damaged or not a database at all. Anything else that stops an open (a
// full disk, an I/O error, a lock, no permission) says nothing about the progress in it.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A key as a message may quote it whatever bytes it holds.
std::string quotedKey(std::string_view key) { return "\"" + PrintableExcerpt(key) + "\""; }

}  // namespace

StoredSettings::StoredSettings(const std::filesystem::path& dataDir, Trace* trace,
                               std::ostream& diagnostics)
    : trace_(trace), diagnostics_(&diagnostics) {
    const char* inMemoryNote =
        "icetag: stored settings are kept in memory for this run; "
        "nothing will be saved\n";
    path_ = dataDir / kFileName;
    // Progress stored there before still counts: read it, and say nothing will be saved.
    auto readInstead = [&](const std::string& cause) {
        closeToMemory();
        std::error_code ec;
        std::string why;
        if (!dataDir.empty() && std::filesystem::is_regular_file(path_, ec) &&
            open(why, Access::ReadOnly) == OpenResult::ReadOnly) {
            diagnostics << "icetag: stored settings are read from " << path_.string() << " ("
                        << cause << "), but changes will not be saved this run\n";
            return;
        }
        closeToMemory();
        if (!why.empty())
            diagnostics << "icetag: cannot read stored settings " << path_.string() << ": " << why
                        << '\n';
        diagnostics << inMemoryNote;
    };
    if (!DataDirectory::ensureWritable(dataDir, diagnostics)) {
        if (dataDir.empty()) path_.clear();
        readInstead("its directory cannot be written");
        reportBadRows();
        return;
    }
    keepAsideBadLog(diagnostics);

    std::string why;
    OpenResult result = open(why);
    if (result == OpenResult::Unreadable) {
        closeToMemory();
        MoveAside::Result moved = MoveAside::file(path_, "unreadable");
        if (!moved.movedTo) {
            diagnostics << "icetag: stored settings file " << path_.string() << " cannot be read ("
                        << why << ") and cannot be moved aside (" << moved.error
                        << "); it is left untouched\n"
                        << inMemoryNote;
            return;
        }
        MoveAside::companions(path_, *moved.movedTo);
        movedAside_ = moved.movedTo;
        diagnostics << "icetag: stored settings file " << path_.string() << " cannot be read ("
                    << why << "); moved it to " << moved.movedTo->string()
                    << " and starting from defaults\n";
        result = open(why);
        if (result == OpenResult::Unreadable) result = OpenResult::Unavailable;
    }
    if (result == OpenResult::ReadOnly) {
        diagnostics << "icetag: stored settings file " << path_.string()
                    << " is read-only; its values are used but changes will not be saved\n";
    } else if (result == OpenResult::Unavailable) {
        readInstead("it cannot be opened for writing: " + why);
    }
    reportBadRows();
}

void StoredSettings::closeToMemory() {
    upsert_.reset();
    db_.reset();
    values_.clear();
}

StoredSettings::StoredSettings(InMemoryTag, Trace* trace)
    : trace_(trace), diagnostics_(&std::cerr) {}

StoredSettings StoredSettings::inMemory(Trace* trace) {
    return StoredSettings(InMemoryTag{}, trace);
}

StoredSettings::OpenResult StoredSettings::open(std::string& why, Access access) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
    auto failure = [&](int rc) {
        why = errorText(db_.get());
        return existed && isDamage(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    // A copy made for reading goes when the open is done, whatever its outcome.
    struct CopyRemover {
        std::filesystem::path& dir;
        ~CopyRemover() {
            std::error_code ignored;
            if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
            dir.clear();
        }
    } removeCopy{readCopy_};

    sqlite3* raw = nullptr;
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite) {
        rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    } else {
        rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        if (rc == SQLITE_OK) {
            if (firstText(raw, "PRAGMA schema_version", rc)) {
                rc = SQLITE_OK;  // the probe's row, not an error
            } else {
                sqlite3_close(raw);
                raw = nullptr;
                rc = openCopyForReading(raw);
            }
        }
    }
    db_.reset(raw);  // a handle comes back even when the open fails
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 2000);

    // Nothing is written before the file is known to be ours: a file that is moved aside must
    // keep the bytes it had. The first statement reads the header, so garbage fails here.
    std::optional<std::string> check = firstText(db_.get(), "PRAGMA quick_check", rc);
    if (!check) return failure(rc);
    if (*check != "ok") {
        why = "integrity check failed: " + firstProblem(*check);
        return OpenResult::Unreadable;
    }
    std::optional<std::string> appId = firstText(db_.get(), "PRAGMA application_id", rc);
    if (!appId) return failure(rc);
    if (*appId == "0") {
        // Unmarked: accept an empty file, or one holding nothing but our table.
        std::optional<std::string> others =
            firstText(db_.get(), "SELECT count(*) FROM sqlite_master WHERE name <> 'settings'", rc);
        if (!others) return failure(rc);
        if (*others != "0") {
            why = "it is not a settings file";
            return OpenResult::Unreadable;
        }
    } else if (*appId != std::to_string(kApplicationId)) {
        why = "it belongs to another program (application id " + *appId + ")";
        return OpenResult::Unreadable;
    }

    if (access == Access::ReadOnly || sqlite3_db_readonly(db_.get(), "main") == 1) {
        // A file without our table yet holds nothing.
        std::optional<std::string> table =
            firstText(db_.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'settings'", rc);
        if (!table) return failure(rc);
        if (*table != "0")
            if (int load = loadAll(why); load != SQLITE_OK) return failure(load);
        db_.reset();
        return OpenResult::ReadOnly;
    }

    // With WAL and a full sync, a commit is on disk when sqlite3_step returns.
    if (!firstText(db_.get(), "PRAGMA journal_mode=WAL", rc)) return failure(rc);
    if (!exec(db_.get(), "PRAGMA synchronous=FULL", why))
        return failure(sqlite3_errcode(db_.get()));
    if (*appId == "0") {
        std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId);
        if (!exec(db_.get(), sql.c_str(), why)) return failure(sqlite3_errcode(db_.get()));
    }
    if (!exec(db_.get(),
              "CREATE TABLE IF NOT EXISTS settings("
              "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID",
              why))
        return failure(sqlite3_errcode(db_.get()));
    if (int load = loadAll(why); load != SQLITE_OK) return failure(load);

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db_.get(),
                            "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &stmt, nullptr);
    upsert_.reset(stmt);
    if (rc != SQLITE_OK) return failure(rc);
    return OpenResult::Opened;
}

int StoredSettings::openCopyForReading(sqlite3*& raw) {
    std::string pattern = (std::filesystem::temp_directory_path() / "icetag-read-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return SQLITE_CANTOPEN;
    readCopy_ = pattern;
    const std::filesystem::path copy = readCopy_ / kFileName;
    std::error_code ec;
    std::filesystem::copy_file(path_, copy, ec);
    std::filesystem::path wal = path_;
    wal += "-wal";
    std::filesystem::path walCopy = copy;
    walCopy += "-wal";
    const bool hasLog = std::filesystem::is_regular_file(wal);
    if (!ec && hasLog) std::filesystem::copy_file(wal, walCopy, ec);
    if (!ec) return sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // No room for a copy: the file alone, as it is, without what its log holds.
    if (hasLog)
        *diagnostics_ << "icetag: the write-ahead log " << wal.string()
                      << " cannot be read here; the stored settings are read without it\n";
    return sqlite3_open_v2(immutableUri(path_).c_str(), &raw,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

int StoredSettings::loadAll(std::string& why) {
    skippedRows_ = clampedRows_ = 0;
    firstSkipped_.clear();
    firstClamped_.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, value FROM settings", -1, &raw, nullptr);
    if (rc != SQLITE_OK) {
        why = errorText(db_.get());
        return rc;
    }
    SqliteStatement stmt(raw);
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // A row this game did not write is left out, the others still count.
        const int keyType = sqlite3_column_type(stmt.get(), 0);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        if (keyType != SQLITE_TEXT || sqlite3_column_type(stmt.get(), 1) != SQLITE_INTEGER) {
            if (skippedRows_++ == 0) firstSkipped_ = keyType == SQLITE_NULL ? "(no key)" : key;
            continue;
        }
        const sqlite3_int64 stored = sqlite3_column_int64(stmt.get(), 1);
        const sqlite3_int64 value = std::clamp<sqlite3_int64>(
            stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (value != stored && clampedRows_++ == 0) firstClamped_ = key;
        values_.insert_or_assign(std::move(key), static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) {
        why = errorText(db_.get());
        return rc;
    }
    return SQLITE_OK;
}

void StoredSettings::reportBadRows() {
    if (skippedRows_ > 0)
        *diagnostics_ << "icetag: stored settings " << path_.string() << ": skipped "
                      << skippedRows_ << (skippedRows_ == 1 ? " row" : " rows")
                      << " without a text key and a whole-number value (the first: "
                      << (firstSkipped_ == "(no key)" ? firstSkipped_ : quotedKey(firstSkipped_))
                      << "); the rest is used\n";
    if (clampedRows_ > 0)
        *diagnostics_ << "icetag: stored settings " << path_.string() << ": " << clampedRows_
                      << (clampedRows_ == 1 ? " value" : " values")
                      << " beyond 32 bits read as the nearest 32-bit value (the first: "
                      << quotedKey(firstClamped_) << ")\n";
    skippedRows_ = clampedRows_ = 0;
}

int StoredSettings::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool StoredSettings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void StoredSettings::SetInt(std::string_view key, int value) {
    SetIntUntraced(key, value);
    if (trace_) trace_->store(key, value);
}

void StoredSettings::SetIntUntraced(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
    if (togetherDepth_ == 0) {
        commit({{std::string(key), value}});
        return;
    }
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [&](const auto& row) { return row.first == key; });
    if (same == pending_.end()) {
        pending_.emplace_back(std::string(key), value);
    } else {
        same->second = value;
    }
}

void StoredSettings::endTogether() {
    if (--togetherDepth_ > 0 || pending_.empty()) return;
    std::vector<std::pair<std::string, int>> rows;
    rows.swap(pending_);
    commit(rows);
}

void StoredSettings::commit(const std::vector<std::pair<std::string, int>>& rows) {
    if (commitObserver_) commitObserver_(rows);
    if (!db_) return;
    std::string why;
    bool ok = true;
    if (rows.size() == 1) {
        // Outside an explicit transaction this one statement is its own committed transaction.
        ok = writeRow(rows.front().first, rows.front().second, why);
    } else {
        ok = exec(db_.get(), "BEGIN IMMEDIATE", why);
        for (const auto& [key, value] : rows)
            if (ok) ok = writeRow(key, value, why);
        if (ok) ok = exec(db_.get(), "COMMIT", why);
        if (!ok) {
            std::string ignored;
            exec(db_.get(), "ROLLBACK", ignored);
        }
    }
    if (!ok) {
        reportWriteFailure(rows.front().first, why);
        return;
    }
    lastWriteFailed_ = false;
#ifdef __EMSCRIPTEN__
    // The page's file system lives in memory; the page copies it to IndexedDB.
    EM_ASM({
        if (Module.onStoreWritten) Module.onStoreWritten();
    });
#endif
}

bool StoredSettings::writeRow(std::string_view key, int value, std::string& why) {
    sqlite3_stmt* stmt = upsert_.get();
    // SQLITE_STATIC is safe: the key outlives the step below, and the binding is cleared.
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* text = key.data() ? key.data() : "";
    sqlite3_bind_text(stmt, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, value);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) why = errorText(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

void StoredSettings::keepAsideBadLog(std::ostream& diagnostics) {
    std::filesystem::path wal = path_;
    wal += "-wal";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(wal, ec) || std::filesystem::file_size(wal, ec) == 0 ||
        ec || walHeaderIsValid(wal))
        return;
    MoveAside::Result moved = MoveAside::file(wal, "unreadable");
    if (moved.movedTo) {
        diagnostics << "icetag: the write-ahead log " << wal.string()
                    << " is not a valid log; moved it to " << moved.movedTo->string()
                    << " and reading the stored settings without it\n";
    } else {
        diagnostics << "icetag: the write-ahead log " << wal.string()
                    << " is not a valid log and cannot be moved aside (" << moved.error
                    << "); SQLite will discard it\n";
    }
}

void StoredSettings::noteOutOfRange(std::string_view key, int stored, int used) {
    if (!reportedOutOfRange_.emplace(key).second) return;
    *diagnostics_ << "icetag: stored setting \"" << key << "\" holds " << stored
                  << ", outside its range; using " << used << '\n';
}

void StoredSettings::reportWriteFailure(std::string_view key, const std::string& why) {
    // One line per run of failures: a full disk must not flood stderr with every coin.
    if (lastWriteFailed_) return;
    lastWriteFailed_ = true;
    *diagnostics_ << "icetag: could not save stored setting \"" << key << "\" to " << path_.string()
                  << ": " << why << "; the value is kept for this run\n";
}

}  // namespace icetag
