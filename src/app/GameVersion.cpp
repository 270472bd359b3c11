/*
 * Supplies the program's version text from the ICETAG_VERSION macro.
 */
#include "app/GameVersion.h"

namespace icetag {

const char* GameVersion() { return ICETAG_VERSION; }

}  // namespace icetag
