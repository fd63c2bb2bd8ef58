/*
 * Hands each log entry, on the calling thread, to the registered sinks. Log::Write drops unwanted
 * debug lines, copies the sink list, builds one LogEntry and passes that same entry to each sink
 * in turn. One mutex guards the sink list, while the debug switch and the context namer are
 * atomics read without it. The console and file sinks share FormatLine but differ in how they
 * treat rich-text tags; the capture sink stores entries for later queries.
 */
#include "engine/runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Atomic so that Write can drop a debug line without taking the mutex.
    std::atomic<bool> debugEnabled{false};
    std::atomic<Log::ContextNamer> namer{nullptr};
};

LogState& State() {
    static LogState state;
    return state;
}

// Copies the list under the lock so that Write calls the sinks without holding it; a sink that
// adds or removes sinks then does not deadlock on this mutex. The copied shared_ptrs keep each
// sink alive until the write ends, so one removed meanwhile may still receive that entry.
std::vector<std::shared_ptr<LogSink>> SinksSnapshot() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.sinks;
}

// Matching is exact and case-sensitive. An unknown name gives an empty code, so its opening tag
// vanishes and the text keeps its current colour.
const char* AnsiColour(std::string_view name) {
    struct Entry {
        std::string_view name;
        const char* code;
    };
    static constexpr Entry kColours[] = {
        {"red", "\x1b[31m"},    {"green", "\x1b[32m"},  {"yellow", "\x1b[33m"}, {"blue", "\x1b[34m"},
        {"magenta", "\x1b[35m"}, {"cyan", "\x1b[36m"},  {"white", "\x1b[37m"},  {"orange", "\x1b[33m"},
        {"lime", "\x1b[92m"},   {"grey", "\x1b[90m"},   {"gray", "\x1b[90m"},
    };
    for (const Entry& entry : kColours) {
        if (entry.name == name) return entry.code;
    }
    return "";
}

// Replaces colour tags by ANSI codes and drops other rich-text tags.
std::string ToAnsi(std::string_view message) {
    std::string out;
    size_t i = 0;
    while (i < message.size()) {
        if (message.compare(i, 7, "<color=") == 0) {
            size_t end = message.find('>', i);
            if (end != std::string_view::npos) {
                // For a tag <color="red"> at i = 0, end is 12, so 12 - 0 - 7 = 5 characters are
                // taken, quotes included; the next two lines trim them to red.
                std::string_view name = message.substr(i + 7, end - i - 7);
                if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name.remove_prefix(1);
                if (!name.empty() && (name.back() == '"' || name.back() == '\'')) name.remove_suffix(1);
                out += AnsiColour(name);
                i = end + 1;
                continue;
            }
        }
        if (message.compare(i, 8, "</color>") == 0) {
            out += "\x1b[0m";
            i += 8;
            continue;
        }
        // An ordinary character is copied as it stands, and so is an opening colour tag that has
        // no '>'.
        out += message[i++];
    }
    return out;
}

std::string FormatLine(const LogEntry& entry, std::string_view message) {
    // A warning about an object named Player reads "[warning] low memory (Player)"; without a
    // context name the brackets at the end are left out.
    std::string line = fmt::format("[{}] {}", Log::LevelName(entry.level), message);
    if (!entry.contextName.empty()) line += fmt::format(" ({})", entry.contextName);
    return line;
}

}  // namespace

void Log::Debug(std::string_view message, const Object* context) { Write(LogLevel::Debug, message, context); }
void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }
void Log::Exception(std::string_view message, const Object* context) {
    Write(LogLevel::Exception, message, context);
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    if (level == LogLevel::Debug && !DebugEnabled()) return;
    auto sinks = SinksSnapshot();
    // Without sinks the message is not copied and the namer is not called.
    if (sinks.empty()) return;
    LogEntry entry{level, std::string(message), context, {}};
    // Loaded once into a local, so the pointer tested is the one called even if SetContextNamer
    // runs meanwhile.
    ContextNamer namer = State().namer.load();
    if (context != nullptr && namer != nullptr) entry.contextName = namer(context);
    for (const auto& sink : sinks) sink->Write(entry);
}

void Log::SetDebugEnabled(bool enabled) { State().debugEnabled = enabled; }
bool Log::DebugEnabled() { return State().debugEnabled; }

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Compares pointers and removes every match, so a sink added twice goes completely and one
    // never added changes nothing.
    std::erase(state.sinks, sink);
}

void Log::RemoveAllSinks() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.clear();
}

void Log::SetContextNamer(ContextNamer namer) { State().namer = namer; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void ConsoleLogSink::Write(const LogEntry& entry) {
    std::string line = FormatLine(entry, _ansiColours ? ToAnsi(entry.message) : StripRichText(entry.message));
    std::fprintf(stderr, "%s\n", line.c_str());
}

// A failed open leaves _file null, which IsOpen reports and which makes Write do nothing.
FileLogSink::FileLogSink(const std::string& path) : _file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (_file != nullptr) std::fclose(_file);
}

void FileLogSink::Write(const LogEntry& entry) {
    if (_file == nullptr) return;
    std::string line = FormatLine(entry, StripRichText(entry.message));
    std::lock_guard lock(_mutex);
    std::fprintf(_file, "%s\n", line.c_str());
    std::fflush(_file);
}

void CaptureLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
    _entries.back().context = nullptr;
}

// Returns a copy, so the caller can walk it while other threads keep logging.
std::vector<LogEntry> CaptureLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

// An empty text is found in every message, so it counts all entries of the level.
int CaptureLogSink::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    }));
}

bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

std::string StripRichText(std::string_view message) {
    std::string out;
    size_t i = 0;
    while (i < message.size()) {
        // Only these exact lower-case tags count; other markup, such as <size=20>, stays in the
        // text. Testing for '<' first spares ordinary characters the six comparisons.
        bool isTag = message[i] == '<' && (message.compare(i, 7, "<color=") == 0 ||
                                           message.compare(i, 8, "</color>") == 0 ||
                                           message.compare(i, 3, "<b>") == 0 || message.compare(i, 4, "</b>") == 0 ||
                                           message.compare(i, 3, "<i>") == 0 || message.compare(i, 4, "</i>") == 0);
        if (isTag) {
            size_t end = message.find('>', i);
            i = end + 1;
            continue;
        }
        out += message[i++];
    }
    return out;
}

}  // namespace engine
