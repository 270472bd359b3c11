// The soak: bot sessions of both modes, one after another in one process, until the asked
// number of matches is played (a classic session plays three levels, a knock-out session one
// run). After each session it checks that the run ended cleanly, the time scale is back to 1
// and every stored value is in range, and it samples the live heap and the resident size.
// The live heap after the last session may not exceed that after the first sessions by more
// than a small margin. Run it from the sanitizer build for leaks and undefined behaviour:
//   build/asan/tests/icetag_soak [MATCHES]        (default 100)
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameRunner.h"
#include "app/PlayerBot.h"
#include "meta/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ICETAG_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ICETAG_ASAN 1
#endif
#ifdef ICETAG_ASAN
// From the sanitizer runtime (its header is not installed with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace icetag;

size_t liveHeapBytes() {
#ifdef ICETAG_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t residentKb() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// Every stored value the game keeps within a range holds a value inside it.
bool storedValuesInRange(Engine& engine) {
    const StoredProgress progress(engine);
    for (const StoredKey& key :
         {StoredKeys::TotalCoins, StoredKeys::UserVictories, StoredKeys::Levels,
          StoredKeys::MusicVolume, StoredKeys::SoundVolume}) {
        if (!progress.has(key)) continue;
        const int v = progress.GetInt(key.name);
        if (v < key.lowest || v > key.highest) {
            std::fprintf(stderr, "soak: stored \"%.*s\" is %d, outside its range\n",
                         static_cast<int>(key.name.size()), key.name.data(), v);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int matches = argc > 1 ? std::atoi(argv[1]) : 100;
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("icetag-soak-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    {
        // A device past the classic tutorial, so that every session plays matches.
        StoredSettings settings(dataDir);
        settings.SetInt(StoredKeys::ClassicTutPlayed.name, 1);
    }
    constexpr double kSessionLimit = 3600;
    constexpr size_t kAllowedGrowth = size_t{2} << 20;
    size_t settled = 0;
    int played = 0, failures = 0;
    std::printf("session  mode      matches  live heap KiB  resident KiB\n");
    for (int session = 0; played < matches; ++session) {
        const bool knockOut = session % 4 == 3;
        AppOptions options;
        options.headless = true;
        options.seed = 1000 + static_cast<uint64_t>(session);
        options.dataDir = dataDir.string();
        options.quiet = true;
        options.seconds = kSessionLimit;  // a session that hangs ends, as a failure
        options.autoplay = knockOut ? AutoplayMode::KnockOut : AutoplayMode::Classic;
        {
            GameRunner runner(options);
            int code = runner.prepare();
            if (code == 0) code = runner.run();
            if (code != 0) {
                std::fprintf(stderr, "soak: session %d ended with exit code %d\n", session, code);
                ++failures;
            }
            if (runner.engine().time().timeScale() != 1) {
                std::fprintf(stderr, "soak: session %d left the time scale at %g\n", session,
                             static_cast<double>(runner.engine().time().timeScale()));
                ++failures;
            }
            if (!storedValuesInRange(runner.engine())) ++failures;
            if (runner.engine().time().unscaledTime() >= kSessionLimit - 1) {
                std::fprintf(stderr, "soak: session %d did not finish its matches\n", session);
                ++failures;
            }
        }
        played += knockOut ? 1 : PlayerBot::kClassicLevels;
        const size_t live = liveHeapBytes();
        if (session == 3) settled = live;
        std::printf("%7d  %-8s  %7d  %13zu  %12zu\n", session, knockOut ? "knockout" : "classic",
                    played, live / 1024, residentKb());
        std::fflush(stdout);
    }
    const size_t last = liveHeapBytes();
    std::filesystem::remove_all(dataDir);
    if (settled > 0 && last > settled + kAllowedGrowth) {
        std::fprintf(stderr, "soak: the live heap grew from %zu KiB to %zu KiB\n", settled / 1024,
                     last / 1024);
        ++failures;
    }
    std::printf("soak: %d matches, %d failures\n", played, failures);
    return failures == 0 ? 0 : 1;
}
