#pragma once

#include "engine/runtime/Log.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::test {

// Captures every log entry written while it lives (a CaptureLogSink added and removed again).
class LogCapture {
public:
    LogCapture() : _sink(std::make_shared<CaptureLogSink>()) { Log::AddSink(_sink); }
    ~LogCapture() { Log::RemoveSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const { return _sink->Entries(); }
    // Entries of `level` whose message contains `text`.
    int Count(LogLevel level, std::string_view text = {}) const { return _sink->Count(level, text); }
    bool Contains(std::string_view text) const { return _sink->Contains(text); }
    void Clear() { _sink->Clear(); }

private:
    std::shared_ptr<CaptureLogSink> _sink;
};

}  // namespace engine::test
