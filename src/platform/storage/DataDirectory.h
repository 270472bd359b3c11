#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

namespace icetag {

// Where the game keeps its files: the stored settings and the analytics log.
class DataDirectory {
  public:
    using EnvLookup = std::function<const char*(const char*)>;

    // The command line's --data-dir when given, else $XDG_DATA_HOME/icetag, else
    // $HOME/.local/share/icetag. Empty when none of them can be found.
    static std::filesystem::path resolve(const std::optional<std::filesystem::path>& override,
                                         const EnvLookup& env = defaultEnv());

    // Creates the directory (and its parents) when missing and checks that files can be
    // created in it. On failure writes one line saying why to `diagnostics`.
    static bool ensureWritable(const std::filesystem::path& dir, std::ostream& diagnostics);

  private:
    static EnvLookup defaultEnv();
};

}  // namespace icetag
