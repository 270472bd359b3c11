#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace icetag {

// What a script is refused for before the run, because the game knows it cannot end well:
// a `press` of an operation no button of any scene is ever bound to, and a `screenshot` that
// would write where a shared script has no business. Scripts are shared (a bug report's
// steps), so a screenshot is a .png inside the script's own folder or the working directory,
// not a link, and never in the data directory or over a file the run itself writes.
struct ScriptChecks {
    std::filesystem::path scriptFile;
    std::filesystem::path dataDir;
    // The run's own output files (trace, recording, final screenshot).
    std::vector<std::filesystem::path> runFiles;

    // The first refusal, naming the file and line, or nothing.
    std::optional<std::string> refusal(const std::vector<ScriptCommand>& commands) const;
    // Why the script may not write a screenshot there, or nothing.
    std::optional<std::string> screenshotRefusal(const std::string& file) const;
};

}  // namespace icetag
