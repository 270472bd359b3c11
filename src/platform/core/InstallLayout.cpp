/*
 * Finds the data directory from the /proc link to the running binary, giving an empty path on
 * failure.
 */
#include "platform/core/InstallLayout.h"

#include <system_error>

namespace icetag {

std::filesystem::path InstalledDataDir() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // /opt/x/bin/game gives /opt/x/share/icetag.
    std::filesystem::path data = binary.parent_path().parent_path() / "share" / "icetag";
    if (!std::filesystem::is_directory(data, error)) return {};
    return data;
}

}  // namespace icetag
