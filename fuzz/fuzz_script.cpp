// Any bytes as a scenario script: parsing either yields commands with their arguments in
// range or a ScriptError whose message is short and printable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using icetag::ScriptCommand;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const ScriptCommand& c : icetag::ParseScript(text, "fuzz.txt")) {
            if (c.kind == ScriptCommand::Kind::Wait && !(c.seconds >= 0 && c.seconds <= 86400))
                __builtin_trap();
            if (c.kind == ScriptCommand::Kind::Frames && (c.frames < 0 || c.frames > 86400000))
                __builtin_trap();
            if (c.kind == ScriptCommand::Kind::Axes &&
                !(std::fabs(c.h) <= 1 && std::fabs(c.v) <= 1))
                __builtin_trap();
        }
    } catch (const icetag::ScriptError& err) {
        const std::string message = err.what();
        if (message.size() > 300) __builtin_trap();
        for (char ch : message)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f)
                __builtin_trap();
    }
    return 0;
}
