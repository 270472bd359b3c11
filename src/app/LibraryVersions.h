#pragma once

#include <string>

namespace icetag {

// The game's version and, one a line, the versions of the libraries it runs on: the SDL
// libraries as loaded at run time, the others as built against.
std::string VersionReport();

}  // namespace icetag
