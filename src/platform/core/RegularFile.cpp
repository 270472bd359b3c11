#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace icetag {

RegularFile::Status RegularFile::read(const std::filesystem::path& path, std::size_t maxBytes,
                                      std::string& out) {
    out.clear();
    // Without O_NONBLOCK the open of a FIFO itself waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Status::CannotOpen;
    struct stat info {};
    Status status = Status::Read;
    if (::fstat(fd, &info) != 0) {
        status = Status::CannotOpen;
    } else if (!S_ISREG(info.st_mode)) {
        status = Status::NotRegular;
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        status = Status::TooLarge;
    } else {
        char chunk[8192];
        ssize_t got = 0;
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0) {
            out.append(chunk, static_cast<std::size_t>(got));
            // A file that grows while it is read is held to the same limit.
            if (out.size() > maxBytes) {
                status = Status::TooLarge;
                break;
            }
        }
        if (got < 0) status = Status::CannotOpen;
    }
    ::close(fd);
    if (status != Status::Read) out.clear();
    return status;
}

std::string RegularFile::describe(Status status, std::size_t maxBytes) {
    switch (status) {
        case Status::Read:
            return "was read";
        case Status::CannotOpen:
            return "cannot be read";
        case Status::NotRegular:
            return "is not a regular file";
        case Status::TooLarge:
            return "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    }
    return "cannot be read";
}

}  // namespace icetag
