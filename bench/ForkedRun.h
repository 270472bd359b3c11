#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace icetag::bench {

// Runs `body` in a child process and hands back what it returned, or nullopt when the child
// failed. Each run then pays for what a fresh game process pays for (loading the GL driver,
// the first touch of its memory) and its peak RSS is its own.
template <class Result>
std::optional<Result> runForked(const std::function<std::optional<Result>()>& body) {
    static_assert(std::is_trivially_copyable_v<Result>);
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        int code = 1;
        try {
            if (const std::optional<Result> result = body()) {
                const auto* bytes = reinterpret_cast<const char*>(&*result);
                code = write(fds[1], bytes, sizeof(Result)) == sizeof(Result) ? 0 : 1;
            }
        } catch (const std::exception&) {
        }
        // No exit handlers: they belong to the parent's benchmark run.
        _exit(code);
    }
    close(fds[1]);
    Result result{};
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&result);
    while (got < sizeof(Result)) {
        const ssize_t n = read(fds[0], bytes + got, sizeof(Result) - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (got != sizeof(Result) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

// Peak resident set of the calling process, in MB.
inline double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// How many times a bench repeats its forked runs: ICETAG_BENCH_RUNS, else `fallback`.
inline int benchRuns(int fallback) {
    const char* text = std::getenv("ICETAG_BENCH_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 0;
    return runs > 0 ? runs : fallback;
}

// Median, least and greatest of `values` (not empty), for figures given as median (min-max).
struct Spread {
    double median = 0, min = 0, max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

// The value below which `share` of the sorted `values` lie (not empty).
inline double percentile(const std::vector<double>& sorted, double share) {
    const auto last = static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::min(last, share * last + 0.5))];
}

}  // namespace icetag::bench
