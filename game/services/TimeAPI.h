#pragma once

#include "engine/runtime/DateTime.h"

#include <functional>
#include <optional>
#include <string>

namespace Orvex {

// Asks a time server for the current date and time and starts the network clock with the answer.
class TimeAPI {
public:
    // The server's answer: a JSON object whose member "time" holds the time text.
    struct Data {
        std::string time;
    };

    // The time server asked (a setting: an HTTPS endpoint answering a plain GET with Data).
    inline static std::string getPathAWS = "https://time.zentrik.app/v1/now";
    // A second server; not asked.
    inline static std::string getPath = "https://time2.zentrik.app/v1/now";
    // Seconds the whole request may take (a setting).
    inline static float timeoutSeconds = 10.0f;
    // The last request made: "GET <address>".
    inline static std::string currentRequest;

    // Sends the request; on success starts TimeProvider's clock and calls `callback` on the main
    // thread with the date-time. A failed request or a malformed answer is only logged: no retry, no
    // callback.
    static void Get(std::function<void(engine::DateTime)> callback);
    // "2026-12-22T10:07..." → 2026-12-22 10:07 with the seconds of the device's clock now; nullopt
    // when the text does not split into a valid date, hour and minute (whatever follows is ignored).
    static std::optional<engine::DateTime> ConvertJsonToDateTime(const std::string& text);
    // Handles one answer body of the server as Get does: a {"time": "..."} object starts the clock and
    // calls `callback`; anything else is logged.
    static void OnAnswer(const std::string& body, const std::function<void(engine::DateTime)>& callback);
};

}  // namespace Orvex
