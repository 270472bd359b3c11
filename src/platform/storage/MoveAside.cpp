/*
 * Renames a file to a free numbered name, then lets its companions follow. Call file() first,
 * since companions() needs the path it returns in movedTo.
 */
#include "platform/storage/MoveAside.h"

#include <system_error>

namespace icetag {
namespace {

// Hard links fail instead of overwriting, which makes "first free name" race-free.
// Filesystems without links fall back to a checked rename.
bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::error_code& ec) {
    std::filesystem::create_hard_link(from, to, ec);
    if (!ec) {
        std::filesystem::remove(from, ec);
        return !ec;
    }
    if (ec == std::errc::file_exists) return false;
    ec.clear();
    // symlink_status does not follow links, so a dangling symlink also counts as a taken name;
    // rename would replace it.
    if (std::filesystem::exists(std::filesystem::symlink_status(to))) {
        ec = std::make_error_code(std::errc::file_exists);
        return false;
    }
    std::filesystem::rename(from, to, ec);
    return !ec;
}

}  // namespace

MoveAside::Result MoveAside::file(const std::filesystem::path& path, std::string_view label) {
    Result result;
    // For settings.db with the label "unreadable" the first try is settings.db.unreadable-1, then
    // -2, up to -9999.
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path target = path;
        target += "." + std::string(label) + "-" + std::to_string(n);
        std::error_code ec;
        if (moveWithoutReplacing(path, target, ec)) {
            result.movedTo = target;
            return result;
        }
        // Only a taken name is worth trying the next number; other errors end the search.
        if (ec != std::errc::file_exists) {
            result.error = ec.message();
            return result;
        }
    }
    result.error = "no free name left";
    return result;
}

void MoveAside::companions(const std::filesystem::path& path,
                           const std::filesystem::path& movedTo) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = path;
        from += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::path to = movedTo;
        // The suffix goes after the new name, as in settings.db.unreadable-1-wal, because SQLite
        // looks for companions under the database's full name.
        to += suffix;
        if (!moveWithoutReplacing(from, to, ec)) std::filesystem::remove(from, ec);
    }
}

}  // namespace icetag
