#pragma once

namespace icetag {

// What --help tells after the options: where progress is kept, the environment, the controls
// and the exit codes. The manual page says the same.
const char* HelpFooter();

}  // namespace icetag
