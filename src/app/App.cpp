#include "app/App.h"

#include <memory>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "platform/core/HeapReserve.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <chrono>

#include "platform/core/Engine.h"
#endif

namespace icetag {

#ifdef __EMSCRIPTEN__
namespace {
// A headless run in a page goes through its frames for this long per animation frame, so a
// scripted level takes seconds rather than its game time.
constexpr std::chrono::milliseconds kHeadlessSlice{12};

void BrowserFrame(void* arg) {
    auto* runner = static_cast<GameRunner*>(arg);
    bool running = true;
    if (runner->headless()) {
        const auto until = std::chrono::steady_clock::now() + kHeadlessSlice;
        while (running && std::chrono::steady_clock::now() < until) running = runner->step();
    } else {
        running = runner->step();
    }
    // The page reads the trace while the run goes on.
    runner->engine().trace().flush();
    if (running) return;
    emscripten_cancel_main_loop();
    std::unique_ptr<GameRunner> owned(runner);
    const int code = owned->finish();
    owned.reset();
    // The page shows the end of the run and keeps the store.
    EM_ASM(
        {
            if (Module.onGameEnded) Module.onGameEnded($0);
        },
        code);
}
}  // namespace
#endif

int RunApp(int argc, const char* const* argv) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    reserveHeap(kGameHeapReserve);
    auto runner = std::make_unique<GameRunner>(*parsed.options);
    if (int code = runner->prepare(); code != 0) return code;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one call per animation frame; the runner lives until the
    // run ends (BrowserFrame takes it back then).
    emscripten_set_main_loop_arg(BrowserFrame, runner.release(), 0, false);
    return 0;
#else
    return runner->run();
#endif
}

}  // namespace icetag
