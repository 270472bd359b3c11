// Any bytes as the stored-settings file (and, after a "\n--WAL--\n" line, as its write-ahead
// log): opening never fails; a file that is not ours is moved aside and the game starts
// from defaults, and the store then takes writes. Each input's folder is removed after it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("icetag-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string mark = "\n--WAL--\n";
    const size_t split = bytes.find(mark);
    std::ofstream(dir / icetag::StoredSettings::kFileName, std::ios::binary)
        << bytes.substr(0, split);
    if (split != std::string::npos)
        std::ofstream(dir / (std::string(icetag::StoredSettings::kFileName) + "-wal"),
                      std::ios::binary)
            << bytes.substr(split + mark.size());
    std::ostringstream diagnostics;
    {
        icetag::StoredSettings store(dir, nullptr, diagnostics);
        (void)store.GetInt("Total Coins");
        store.SetInt("Total Coins", 7);
        if (store.GetInt("Total Coins") != 7) __builtin_trap();
    }
    {
        icetag::StoredSettings reopened(dir, nullptr, diagnostics);
        if (reopened.persistent() && reopened.GetInt("Total Coins") != 7) __builtin_trap();
    }
    // Nothing of the run is left in the temp directory when the fuzzer stops, whenever it does.
    fs::remove_all(dir);
    return 0;
}
