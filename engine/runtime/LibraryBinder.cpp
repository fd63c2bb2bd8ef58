/*
 * Wraps dlopen and dlsym and turns each failure into a text, of which Note keeps the first.
 */
#include "engine/runtime/LibraryBinder.h"

#include <dlfcn.h>

namespace engine {

void* LibraryBinder::Open(const char* soname) {
    // RTLD_NOW makes an unresolved function fail the open here instead of a later call.
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) Note(std::string("cannot open ") + soname + ": " + dlerror());
    return library;
}

void* LibraryBinder::Find(void* library, const char* name) {
    void* function = dlsym(library, name);
    if (function == nullptr) Note(std::string("no function ") + name);
    return function;
}

void LibraryBinder::Note(std::string problem) {
    if (_problem.empty()) _problem = std::move(problem);
}

}  // namespace engine
