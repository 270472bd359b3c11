#pragma once

#include <filesystem>

namespace icetag {

// Where an installed game keeps its data (`<prefix>/share/games/icetag` for a binary in
// `<prefix>/games`, as the build's install layout puts them), found from the running binary's
// own location so the install tree can be moved. Empty when the binary does not sit in such a
// tree (a build directory, say).
std::filesystem::path InstalledDataDir();

}  // namespace icetag
