#pragma once

// Contracts: checks of programmer mistakes (a reference the scene must supply, an index inside its
// range). Bad outside input (files, servers, remote values, player input) is never asserted: it is
// logged and replaced by a safe value.
//
//   ENGINE_ASSERT(_scene.target != nullptr);
//
// A failed check calls the assert handler. The default handler stops the program with the
// expression, file and line in debug and sanitizer builds; in release builds (NDEBUG) it logs an
// error once per call site and the program goes on.

namespace engine {

// Called on the thread whose check failed. Return true to stop the program, false to go on.
using AssertHandler = bool (*)(const char* expression, const char* file, int line);

// Replaces the handler (null restores the default) and returns the one it replaced.
AssertHandler SetAssertHandler(AssertHandler handler);

// The handler in use: the default one unless a program or test replaced it.
AssertHandler CurrentAssertHandler();

// The default handler: writes "Assertion failed: <expression> (<file>:<line>)" to the log and, when
// the build has no NDEBUG, asks to stop.
bool DefaultAssertHandler(const char* expression, const char* file, int line);

namespace internal {
// Runs the handler for a failed check and stops the program when it asks to.
void AssertFailed(const char* expression, const char* file, int line);
}  // namespace internal

}  // namespace engine

// Checks a contract in every build; the expression is evaluated once.
#define ENGINE_ASSERT(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) [[unlikely]]                                                             \
            ::engine::internal::AssertFailed(#condition, __FILE__, __LINE__);                      \
    } while (false)
