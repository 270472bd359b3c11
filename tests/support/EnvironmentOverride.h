#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace icetag::testing {

// Sets one environment variable for the lifetime of a test, then restores what was there
// (or unsets it again).
class EnvironmentOverride {
  public:
    EnvironmentOverride(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) previous_ = old;
        setenv(name_.c_str(), value, 1);
    }
    ~EnvironmentOverride() {
        if (previous_)
            setenv(name_.c_str(), previous_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace icetag::testing
