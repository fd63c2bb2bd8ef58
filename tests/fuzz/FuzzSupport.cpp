/*
 * Ends a fuzz run by printing the broken property and aborting, and removes the engine log's sinks
 * once per process, however often it is asked.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzTarget.h"
#include "engine/runtime/Log.h"

namespace fuzz {

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void QuietLog() {
    static const bool quiet = [] {
        engine::Log::RemoveAllSinks();
        return true;
    }();
    static_cast<void>(quiet);
}

}  // namespace fuzz
