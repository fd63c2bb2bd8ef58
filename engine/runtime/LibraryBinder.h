#pragma once

#include <string>

namespace engine {

// Opens shared libraries at run time and binds their functions, for dependencies most runs never
// call: a library linked with the process is loaded, with every library it needs in turn, at each
// start. The libraries stay open for the rest of the process. Not thread-safe: bind through
// BoundLibrary below.
class LibraryBinder {
public:
    // The library by its soname, or null when it cannot be opened (the problem is noted).
    void* Open(const char* soname);

    // Points `slot` at `library`'s function `name`; a missing one is noted and leaves it null. A
    // null library (already noted) binds nothing.
    template <class Function>
    void Bind(void* library, const char* name, Function& slot) {
        slot = library != nullptr ? reinterpret_cast<Function>(Find(library, name)) : nullptr;
    }

    // The first problem met; empty when every library and function was found.
    const std::string& Problem() const { return _problem; }

private:
    void* Find(void* library, const char* name);
    void Note(std::string problem);

    std::string _problem;
};

// Functions of shared libraries bound on the first call, from any thread: `Functions` derives from
// BoundLibrary<Functions>, holds one pointer for each function, and defines
// `static void Bind(LibraryBinder&, Functions&)`, which opens the libraries and binds every pointer.
template <class Functions>
class BoundLibrary {
public:
    // Every function, bound on the first call; null when a library or a function is missing, and then
    // Problem() says which.
    static const Functions* Get() { return Bound().problem.empty() ? &Bound().functions : nullptr; }
    // Why Get() answers null; empty once it has answered otherwise.
    static const std::string& Problem() { return Bound().problem; }

private:
    struct Result {
        Functions functions;
        std::string problem;
    };

    static const Result& Bound() {
        static const Result bound = [] {
            LibraryBinder binder;
            Result made;
            Functions::Bind(binder, made.functions);
            made.problem = binder.Problem();
            return made;
        }();
        return bound;
    }
};

}  // namespace engine
