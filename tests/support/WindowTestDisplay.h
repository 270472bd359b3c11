#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace icetag::testing {

// A display for window tests: the one in DISPLAY, else a private Xvfb at 1280x720 started
// for as long as this object lives. GL is Mesa's software rasteriser either way, so the
// pictures do not depend on the machine's graphics card.
class WindowTestDisplay {
  public:
    explicit WindowTestDisplay(int firstDisplay = 160) {
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        const char* display = std::getenv("DISPLAY");
        if (display != nullptr && *display != '\0') {
            available_ = true;
            return;
        }
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
        // The first display number nobody holds; a server that exits at once lost a race.
        for (int number = firstDisplay + static_cast<int>(getpid() % 40);
             number < firstDisplay + 100 && !available_; ++number) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (std::filesystem::exists(lock)) continue;
            available_ = start(number);
        }
    }
    ~WindowTestDisplay() {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }
    WindowTestDisplay(const WindowTestDisplay&) = delete;
    WindowTestDisplay& operator=(const WindowTestDisplay&) = delete;

    bool available() const { return available_; }

  private:
    bool start(int number) {
        const std::string name = ":" + std::to_string(number);
        xvfb_ = fork();
        if (xvfb_ == 0) {
            // Without -noreset the server resets whenever its last client leaves and turns
            // away connections meanwhile: a window opened right after another one closed
            // (the next test, the game binary after an in-process run) could fail to open.
            execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x720x24", "-noreset",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(xvfb_, nullptr, WNOHANG) == xvfb_) {
                xvfb_ = -1;
                return false;
            }
            if (std::filesystem::exists(socket)) {
                setenv("DISPLAY", name.c_str(), 1);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(xvfb_, SIGKILL);
        waitpid(xvfb_, nullptr, 0);
        xvfb_ = -1;
        return false;
    }

    pid_t xvfb_ = -1;
    bool available_ = false;
};

}  // namespace icetag::testing
