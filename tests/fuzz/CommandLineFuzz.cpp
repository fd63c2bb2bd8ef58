// zentrik's arguments, one per line of the input: any of them parse to an action or an error naming it.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<std::string> args;
    std::string_view text = fuzz::Text(data, size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    const app::CommandLine::Result result = app::CommandLine::Parse(args);
    if (result.action == app::CommandLine::Action::Error && result.error.empty()) {
        fuzz::Fail("a refused command line names no problem");
    }
    return 0;
}
