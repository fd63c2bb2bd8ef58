// A served set of remote values: any bytes are either a set of texts or a refusal naming the problem.
#include <string>

#include "FuzzTarget.h"
#include "sdk/BackendRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string problem;
    if (!sdk::BackendRemoteConfig::ParseValues(fuzz::Text(data, size), problem) && problem.empty()) {
        fuzz::Fail("a refused set names no problem");
    }
    return 0;
}
