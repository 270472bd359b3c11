#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace icetag {

// Reads a file the game was told to read (a script, a content file) only when it is a regular
// file of at most `maxBytes`: a FIFO would block the start for ever, a device such as
// /dev/zero never ends.
class RegularFile {
  public:
    enum class Status { Read, CannotOpen, NotRegular, TooLarge };

    static Status read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out);
    // A short phrase for a status other than Read ("is not a regular file").
    static std::string describe(Status status, std::size_t maxBytes);
};

}  // namespace icetag
