// The time server's answer body: any bytes are either a time or a logged refusal.
#include <string>

#include "FuzzTarget.h"
#include "game/services/TimeAPI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string body(fuzz::Text(data, size));
    Orvex::TimeAPI::OnAnswer(body, [](engine::DateTime) {});
    static_cast<void>(Orvex::TimeAPI::ConvertJsonToDateTime(body));
    return 0;
}
