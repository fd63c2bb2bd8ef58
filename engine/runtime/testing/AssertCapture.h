#pragma once

#include "engine/runtime/Assert.h"

#include <string>
#include <vector>

namespace engine::test {

// Records failed contracts instead of stopping, for the lifetime of the capture, so a test can show
// that a broken contract is caught. One capture at a time; the previous handler comes back after.
class AssertCapture {
public:
    AssertCapture() : _previous(SetAssertHandler(&Record)) { Failures().clear(); }
    ~AssertCapture() { SetAssertHandler(_previous); }
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;

    // The failed expressions, as written in the source, in the order they failed.
    const std::vector<std::string>& Failed() const { return Failures(); }
    bool Caught(const std::string& expression) const {
        for (const std::string& failed : Failures())
            if (failed == expression)
                return true;
        return false;
    }

private:
    static std::vector<std::string>& Failures() {
        static std::vector<std::string> failures;
        return failures;
    }
    static bool Record(const char* expression, const char*, int) {
        Failures().emplace_back(expression);
        return false;
    }

    AssertHandler _previous;
};

}  // namespace engine::test
