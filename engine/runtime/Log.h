#pragma once

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error, Exception };

// One line of the log. `context` is the object the line is about, or null; it is only valid while
// the line is being written, so sinks that keep entries copy `contextName` instead.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    const Object* context = nullptr;
    std::string contextName;
};

// Receives every entry written at or above its level. Called on the thread that logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine log. Texts are written exactly as given (rich-text tags included); use `Log::Format`
// (fmt, with `{0}` placeholders) to build them. Debug lines are dropped unless `SetDebugEnabled(true)`.
class Log {
public:
    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // An exception entry: `message` is the exception's text (type and what()).
    static void Exception(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    template <class... Args>
    static std::string Format(fmt::format_string<Args...> format, Args&&... args) {
        return fmt::format(format, std::forward<Args>(args)...);
    }

    static void SetDebugEnabled(bool enabled);
    static bool DebugEnabled();

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void RemoveAllSinks();

    // Names the context object of an entry; installed by the runtime so the log needs no object model.
    using ContextNamer = std::string (*)(const Object*);
    static void SetContextNamer(ContextNamer namer);

    static const char* LevelName(LogLevel level);
};

// Writes entries to standard error; colour tags become ANSI colours when `ansiColours` is set.
class ConsoleLogSink final : public LogSink {
public:
    explicit ConsoleLogSink(bool ansiColours) : _ansiColours(ansiColours) {}
    void Write(const LogEntry& entry) override;

private:
    bool _ansiColours;
};

// Appends entries to a text file, one line each, flushed per line so a crash loses nothing.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    void Write(const LogEntry& entry) override;

private:
    std::FILE* _file = nullptr;
    std::mutex _mutex;
};

// Keeps every entry in memory; tests read it.
class CaptureLogSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // Number of entries of `level` whose message contains `text`.
    int Count(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

// Strips rich-text tags such as "<color=red>" and "</color>" from a message.
std::string StripRichText(std::string_view message);

}  // namespace engine
