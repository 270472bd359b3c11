#include "app/App.h"

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "platform/core/HeapReserve.h"

namespace icetag {

int RunApp(int argc, const char* const* argv) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    reserveHeap(kGameHeapReserve);
    GameRunner runner(*parsed.options);
    if (int code = runner.prepare(); code != 0) return code;
    return runner.run();
}

}  // namespace icetag
