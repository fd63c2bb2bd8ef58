// A --script file: any bytes are either a script of commands in time order or the first bad line.
#include "FuzzTarget.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    engine::InputScript::ParseResult parsed = engine::InputScript::Parse(fuzz::Text(data, size));
    if (!parsed.error.empty()) return 0;
    double last = 0.0;
    for (const engine::ScriptCommand& command : parsed.script.Commands()) {
        if (command.time < last) fuzz::Fail("a parsed script goes back in time");
        last = command.time;
    }
    return 0;
}
