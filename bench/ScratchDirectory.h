#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/StoredSettings.h"

namespace icetag::bench {

// A fresh data directory, as a first install whose player has been through the classic
// tutorial (the classic button leads to the arena list).
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "icetag-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        StoredSettings(path_).SetInt("Classic Tut Played", 1);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace icetag::bench
