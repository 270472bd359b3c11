#pragma once

#include <filesystem>
#include <string>

namespace icetag {

// One running game per data directory: an exclusive advisory lock (flock) on a lock file in
// it, held for the run. The system drops it when the process ends, however it ends, so a
// killed game leaves nothing stale behind.
class DataDirectoryLock {
  public:
    static constexpr const char* kFileName = "icetag.lock";
    enum class State {
        Held,       // this run has the directory to itself
        InUse,      // another running game holds it
        Unlockable  // no lock file can be had (a read-only directory): nothing to guard
    };

    // Tries once, without waiting.
    explicit DataDirectoryLock(const std::filesystem::path& dir);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be had (Unlockable).
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    State state_ = State::Unlockable;
    std::string why_;
};

}  // namespace icetag
