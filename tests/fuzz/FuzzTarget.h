#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every fuzz target defines this libFuzzer entry point. Fuzz builds link libFuzzer's main; other builds link
// ReplayMain.cpp, which feeds it the files named on its command line, so the seed corpus runs as a test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run so libFuzzer keeps the input: a property of the code under test does not hold.
[[noreturn]] void Fail(std::string_view what);

// Logging off, so the fuzzer's speed is the parser's, not the console's.
void QuietLog();

}  // namespace fuzz
