/*
 * Routes failed checks to a replaceable handler held in an atomic pointer, so threads can fail a
 * check while another swaps the handler. AssertFailed calls the handler and aborts only if it
 * returns true.
 */
#include "engine/runtime/Assert.h"

#include "engine/runtime/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace engine {
namespace {

std::atomic<AssertHandler> g_handler{&DefaultAssertHandler};

#ifdef NDEBUG
// Release builds report a failing site once, so a contract broken every frame cannot flood the log.
bool FirstReportOf(const char* file, int line) {
    static std::mutex mutex;
    static std::set<std::pair<std::string, int>> reported;
    std::lock_guard lock(mutex);
    // emplace reports true only for a new pair. The file name is stored as a string, so sites
    // compare by text, not by pointer.
    return reported.emplace(file, line).second;
}
#endif

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    // Null is replaced here, so the stored pointer is never null and AssertFailed can call it
    // unchecked.
    return g_handler.exchange(handler != nullptr ? handler : &DefaultAssertHandler);
}

AssertHandler CurrentAssertHandler() { return g_handler.load(); }

bool DefaultAssertHandler(const char* expression, const char* file, int line) {
#ifdef NDEBUG
    if (FirstReportOf(file, line))
        Log::Error(Log::Format("Assertion failed: {0} ({1}:{2})", expression, file, line));
    return false;
#else
    const std::string message = Log::Format("Assertion failed: {0} ({1}:{2})", expression, file, line);
    Log::Error(message);
    // Also written to stderr, before the abort that the true result leads to.
    std::fprintf(stderr, "%s\n", message.c_str());
    return true;
#endif
}

namespace internal {

void AssertFailed(const char* expression, const char* file, int line) {
    if (g_handler.load()(expression, file, line))
        std::abort();
}

}  // namespace internal
}  // namespace engine
