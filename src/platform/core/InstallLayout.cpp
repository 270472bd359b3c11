#include "platform/core/InstallLayout.h"

#include <system_error>

namespace icetag {

std::filesystem::path InstalledDataDir() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path data =
        (binary.parent_path() / ICETAG_DATA_FROM_BINARY).lexically_normal();
    if (!std::filesystem::is_directory(data / "assets", error)) return {};
    return data;
}

}  // namespace icetag
