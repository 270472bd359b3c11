#pragma once

namespace icetag {

// Under AddressSanitizer: keeps the GL driver's shared object loaded until the process ends,
// so that the leak checker can name it (and skip the driver's own leaks) instead of seeing
// an unloaded module. Does nothing in other builds.
void keepGlDriverLoaded();

}  // namespace icetag
