/*
 * Asks a web time server for the current time and starts the game's network clock with it. Get()
 * sends the request, OnAnswer() checks the JSON reply and ConvertJsonToDateTime() turns its "time"
 * text into a DateTime. A failure at any of these stages is logged and ends the attempt: the clock
 * is not started and the callback is not called.
 */
#include "game/services/TimeAPI.h"

#include "engine/runtime/Log.h"
#include "game/services/ServiceProvider.h"
#include "game/services/TimeProvider.h"
#include "platform/HttpClient.h"
#include "platform/JsonValues.h"
#include "game/services/TextSplit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <vector>

namespace Orvex {
namespace {

// Accepts the text only if all of it is a number, so "08Z" fails. A minus sign passes, which is
// why the caller also checks lower bounds.
std::optional<int> Decimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool IsLeap(int year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be within 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

void TimeAPI::Get(std::function<void(engine::DateTime)> callback) {
    platform::HttpRequest request;
    request.url = getPathAWS;
    request.debugLogging = true;
    request.timeoutSeconds = timeoutSeconds;
    // Connecting may not take longer than the whole request is allowed to.
    request.connectTimeoutSeconds = std::min(timeoutSeconds, request.connectTimeoutSeconds);
    // Limits the answer to 65536 bytes.
    request.maxBytes = 64 * 1024;
    currentRequest = "GET " + request.url;
    platform::HttpClient::Get(std::move(request),
                              [callback = std::move(callback)](const platform::HttpResponse& response) {
                                  if (!response.Succeeded()) {
                                      engine::Log::Info("Error : " + response.error);
                                      return;
                                  }
                                  OnAnswer(response.body, callback);
                              });
}

void TimeAPI::OnAnswer(const std::string& body, const std::function<void(engine::DateTime)>& callback) {
    nlohmann::json answer;
    std::string problem;
    // The order matters: the later tests look up "time", which needs a parsed object that has it.
    if (!platform::ParseJson(body, answer, problem) || !answer.is_object() || !answer.contains("time") ||
        !answer["time"].is_string()) {
        engine::Log::Error(
            "TimeAPI: the time server's answer is not a JSON object with a \"time\" text; the "
            "network clock is not started. Check the address " +
            getPathAWS);
        return;
    }
    const Data data{answer["time"].get<std::string>()};
    engine::Log::Info("Success + " + data.time);
    std::optional<engine::DateTime> time = ConvertJsonToDateTime(data.time);
    if (!time) {
        engine::Log::Error("TimeAPI: \"" + data.time +
                           "\" is not a year-month-dayThour:minute time; the network "
                           "clock is not started");
        return;
    }
    // The clock is started before the callback runs, so the callback can already rely on it. Both
    // the provider and the callback may be missing.
    if (TimeProvider* provider = ServiceProvider::TimeProvider()) provider->StartTimer(*time);
    if (callback) callback(*time);
    engine::Log::Info(time->ToIsoString());
}

// "2024-05-06T07:08:30+02:00" splits at T, then into 2024, 05, 06 and into 07, 08, "30+02", 00.
// Only the first three date pieces and first two clock pieces are used, so seconds and offset are
// ignored.
std::optional<engine::DateTime> TimeAPI::ConvertJsonToDateTime(const std::string& text) {
    const std::vector<std::string> halves = SplitText(text, 'T');
    if (halves.size() < 2) return std::nullopt;
    const std::vector<std::string> date = SplitText(halves[0], '-');
    const std::vector<std::string> clock = SplitText(halves[1], ':');
    if (date.size() < 3 || clock.size() < 2) return std::nullopt;
    const std::optional<int> year = Decimal(date[0]), month = Decimal(date[1]), day = Decimal(date[2]);
    const std::optional<int> hour = Decimal(clock[0]), minute = Decimal(clock[1]);
    if (!year || !month || !day || !hour || !minute) return std::nullopt;
    // Year and month are tested before DaysIn() is called, and the short circuit keeps a month
    // such as 13 away from its table. 2023-02-29 is refused, 2024-02-29 passes.
    if (*year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month) ||
        *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
        return std::nullopt;
    }
    // The seconds come from the device's clock, not from the answer.
    return engine::DateTime(*year, *month, *day, *hour, *minute, engine::DateTime::UtcNow().Second());
}

}  // namespace Orvex
