// An ad scenario file (--ads): any bytes are either a scenario or an error text.
#include <nlohmann/json.hpp>

#include <string>

#include "FuzzTarget.h"
#include "platform/JsonValues.h"
#include "sdk/ads/AdScenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    nlohmann::json json;
    std::string problem;
    if (!platform::ParseJson(fuzz::Text(data, size), json, problem)) return 0;
    std::string error;
    if (!sdk::AdScenario::FromJson(json, &error) && error.empty())
        fuzz::Fail("a refused scenario names no error");
    return 0;
}
