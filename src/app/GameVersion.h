#pragma once

namespace icetag {

const char* GameVersion();

}  // namespace icetag
