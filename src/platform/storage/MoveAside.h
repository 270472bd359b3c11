#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace icetag {

// Puts a damaged file out of the way without losing it: renames it to the first free name
// "<file>.<label>-N" next to it. Never replaces an existing file.
class MoveAside {
  public:
    struct Result {
        std::optional<std::filesystem::path> movedTo;  // empty when the file stayed in place
        std::string error;
    };

    static Result file(const std::filesystem::path& path, std::string_view label);

    // Companion files that belong to `path` (SQLite's "-wal", "-shm", "-journal") follow it
    // under the new name, so a later file of the same name never picks them up.
    static void companions(const std::filesystem::path& path, const std::filesystem::path& movedTo);
};

}  // namespace icetag
