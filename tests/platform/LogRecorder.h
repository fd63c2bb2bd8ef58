/*
 * Registers a capturing log sink for as long as the object lives, so a test can count what was
 * logged since it was constructed. Construct it after any setup whose messages should not be
 * counted.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/runtime/Log.h"

// Records what is logged while it lives.
class LogRecorder {
public:
    LogRecorder() { engine::Log::AddSink(_sink); }
    ~LogRecorder() { engine::Log::RemoveSink(_sink); }
    // A copy would share the sink, and destroying it would unregister the sink while the original
    // still needs it.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    int Errors(std::string_view text = "") const { return _sink->Count(engine::LogLevel::Error, text); }
    int Warnings(std::string_view text = "") const { return _sink->Count(engine::LogLevel::Warning, text); }
    int Count() const { return static_cast<int>(_sink->Entries().size()); }
    void Clear() { _sink->Clear(); }

private:
    std::shared_ptr<engine::CaptureLogSink> _sink = std::make_shared<engine::CaptureLogSink>();
};
