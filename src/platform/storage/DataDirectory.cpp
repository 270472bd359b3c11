/*
 * Picks the directory for the game's files and checks that it can be used. resolve() only works
 * out a path and creates nothing; an empty path means no place was found. ensureWritable() takes
 * that path, reports an empty one as a failure, and otherwise creates the directory and a
 * short-lived file in it.
 */
#include "platform/storage/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace icetag {
namespace {

std::filesystem::path homeDirectory(const DataDirectory::EnvLookup& env) {
    // An empty HOME counts as unset, so the password database is asked in that case too.
    if (const char* home = env("HOME"); home && *home) return home;
    // A service account may run without HOME; the password database still knows it.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

DataDirectory::EnvLookup DataDirectory::defaultEnv() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::filesystem::path DataDirectory::resolve(const std::optional<std::filesystem::path>& override,
                                             const EnvLookup& env) {
    // An override is used exactly as given: /data stays /data, while XDG_DATA_HOME=/data gives
    // /data/icetag.
    if (override && !override->empty()) return *override;
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "icetag";
    std::filesystem::path home = homeDirectory(env);
    // Without this check an empty home would give the relative path .local/share/icetag, under
    // whatever the working directory is.
    if (home.empty()) return {};
    return home / ".local" / "share" / "icetag";
}

bool DataDirectory::ensureWritable(const std::filesystem::path& dir, std::ostream& diagnostics) {
    if (dir.empty()) {
        diagnostics << "icetag: no data directory (HOME is not set; use --data-dir)\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        diagnostics << "icetag: cannot create data directory " << dir.string() << ": "
                    << (ec ? ec.message() : std::string("not a directory")) << '\n';
        return false;
    }
    // Permission bits do not tell the whole story (read-only mounts, ACLs): try a real file.
    std::filesystem::path probe = dir / (".write-probe-" + std::to_string(getpid()));
    // The process id in the name keeps copies running side by side off each other's probe.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        diagnostics << "icetag: data directory " << dir.string()
                    << " is not writable: " << std::generic_category().message(errno) << '\n';
        return false;
    }
    ::close(fd);
    // A failed removal is ignored: the probe has already shown that files can be created.
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace icetag
