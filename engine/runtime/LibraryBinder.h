#pragma once

#include <string>

namespace engine {

// Opens shared libraries at run time and binds their functions, for dependencies most runs never
// call: a library linked with the process is loaded, with every library it needs in turn, at each
// start. The libraries stay open for the rest of the process. Not thread-safe: bind through
// BindOnce below.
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

// A set of functions bound once, on the first call from any thread.
template <class Functions>
struct BoundFunctions {
    Functions functions;
    std::string problem;  // why some are missing; empty when all were found

    // The functions when all were found, else null.
    const Functions* IfComplete() const { return problem.empty() ? &functions : nullptr; }
};

// `bind` opens the libraries and binds every member of `Functions`; it runs once in the process.
template <class Functions, void (*bind)(LibraryBinder&, Functions&)>
const BoundFunctions<Functions>& BindOnce() {
    static const BoundFunctions<Functions> bound = [] {
        LibraryBinder binder;
        BoundFunctions<Functions> made;
        bind(binder, made.functions);
        made.problem = binder.Problem();
        return made;
    }();
    return bound;
}

}  // namespace engine
