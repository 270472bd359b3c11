#include "app/ScriptChecks.h"

#include <system_error>

#include "app/BindableOperations.h"

namespace icetag {
namespace {

namespace fs = std::filesystem;

// The path with every link in the part that exists resolved, so a link cannot lead out.
fs::path resolved(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path).lexically_normal() : out;
}

bool inside(const fs::path& path, const fs::path& folder) {
    const fs::path rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

bool endsWithPng(const std::string& file) {
    if (file.size() < 4) return false;
    std::string tail = file.substr(file.size() - 4);
    for (char& c : tail) c = static_cast<char>(c | 0x20);
    return tail == ".png";
}

}  // namespace

std::optional<std::string> ScriptChecks::screenshotRefusal(const std::string& file) const {
    if (!endsWithPng(file)) return "a script's screenshot must be a .png file";
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)))
        return "a script's screenshot may not be written through a link";
    const fs::path target = resolved(file);
    std::error_code cwdError;
    const fs::path cwd = fs::current_path(cwdError);
    const bool allowed = inside(target, resolved(scriptFile).parent_path()) ||
                         (!cwdError && inside(target, resolved(cwd)));
    if (!allowed)
        return "a script's screenshot must be inside the script's folder or the working "
               "directory";
    if (!dataDir.empty() && (inside(target, resolved(dataDir)) || target == resolved(dataDir)))
        return "a script's screenshot may not be written into the data directory";
    for (const fs::path& own : runFiles)
        if (!own.empty() && target == resolved(own))
            return "a script's screenshot may not replace a file this run writes";
    return std::nullopt;
}

std::optional<std::string> ScriptChecks::refusal(const std::vector<ScriptCommand>& commands) const {
    const std::string file = ScriptExcerpt(scriptFile.string(), 120);
    for (const ScriptCommand& c : commands) {
        const std::string where = file + ":" + std::to_string(c.line) + ": ";
        if (c.kind == ScriptCommand::Kind::Press && !IsBindableOperation(c.name))
            return where + "no button of the game is ever bound to '" + ScriptExcerpt(c.name) + "'";
        if (c.kind == ScriptCommand::Kind::Screenshot)
            if (auto why = screenshotRefusal(c.name))
                return where + *why + ", not '" + ScriptExcerpt(c.name) + "'";
    }
    return std::nullopt;
}

}  // namespace icetag
