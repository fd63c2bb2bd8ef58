/*
 * Turns exceptions into "crash" events in the event log. They arrive as direct calls or from the
 * engine log through a sink, and both routes meet in RecordException, where the collection switch
 * is tested.
 */
#include "sdk/CrashReports.h"

#include "engine/runtime/Log.h"
#include "sdk/EventLog.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace sdk {
namespace {

std::atomic<bool> collectionEnabled{true};

class ExceptionSink final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& entry) override {
        if (entry.level == engine::LogLevel::Exception) CrashReports::RecordException(entry.message);
    }
};

}  // namespace

void CrashReports::SetCollectionEnabled(bool enabled) {
    collectionEnabled.store(enabled);
}

bool CrashReports::CollectionEnabled() {
    return collectionEnabled.load();
}

void CrashReports::RecordException(const std::string& message) {
    if (collectionEnabled.load()) EventLog::Record("crash", "exception", {{"message", message}});
}

// The once flag keeps a second call from adding another sink, which would record each exception
// twice.
void CrashReports::ReportLoggedExceptions() {
    static std::once_flag once;
    std::call_once(once, [] { engine::Log::AddSink(std::make_shared<ExceptionSink>()); });
}

}  // namespace sdk
