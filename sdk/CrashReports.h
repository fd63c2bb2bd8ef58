#pragma once

#include <string>

namespace sdk {

// The app back end's crash reporting, recorded under the sink "crash".
class CrashReports {
public:
    // While off, reports are dropped. On by default.
    static void SetCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    // A non-fatal error report: the event "exception" with "message".
    static void RecordException(const std::string& message);
    // Sends every exception entry of the engine log as a report from now on; once per run.
    static void ReportLoggedExceptions();
};

}  // namespace sdk
