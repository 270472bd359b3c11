#pragma once

#include <sqlite3.h>

#include <memory>

namespace icetag {

struct SqliteCloser {
    // sqlite3_close_v2 defers the close until every statement is finalized.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace icetag
