#pragma once

#include <sqlite3.h>

#include <map>
#include <string>

namespace icetag::testing {

// Every key and value a run left in the stored settings of `dataDir` (empty when there are
// none), read straight from the file as another process would.
inline std::map<std::string, int> StoredValues(const std::string& dataDir) {
    std::map<std::string, int> out;
    sqlite3* db = nullptr;
    const std::string path = dataDir + "/settings.db";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &rows, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                    sqlite3_column_int(rows, 1);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace icetag::testing
