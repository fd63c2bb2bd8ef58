/*
 * Turns TZif zone files and POSIX rules into a table of offset changes and answers which offset is
 * in force at a moment. An id is checked and joined to the database folder, the file is read
 * whole, and its bytes are parsed into sorted change times, a type index for each change, an
 * offset for each type and an optional rule for the time after the last change. Lookups search
 * that table or ask the rule. Loading failures come back as nullopt, with a message if the caller
 * gave a string for it.
 */
#include "platform/TimeZone.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// 4 bytes of magic, 1 of version, 15 reserved and six 4-byte counts: 4 + 1 + 15 + 24 = 44.
constexpr size_t kHeaderSize = 44;
// Real zone files are a few kilobytes; anything much larger is not one.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

// Reads big-endian numbers from a TZif file, failing once past its end.
class TzifReader {
public:
    explicit TzifReader(std::string_view bytes) : _bytes(bytes) {}

    bool Has(size_t count) const { return _bytes.size() - _at >= count; }
    size_t Position() const { return _at; }
    bool Skip(size_t count) {
        if (!Has(count)) return false;
        _at += count;
        return true;
    }
    // Does no bounds check of its own: the caller must have asked Has for the bytes. Bytes 00 00
    // 01 2C give 300.
    uint64_t Unsigned(size_t size) {
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(_bytes[_at + i]);
        _at += size;
        return value;
    }
    int64_t Signed(size_t size) {
        const uint64_t value = Unsigned(size);
        // Narrowing to 32 bits first makes the sign bit count: FF FF F1 F0 becomes -3600, not
        // 4294963696.
        if (size == 4) return static_cast<int32_t>(static_cast<uint32_t>(value));
        return static_cast<int64_t>(value);
    }
    std::string_view Rest() const { return _bytes.substr(_at); }

private:
    std::string_view _bytes;
    size_t _at = 0;
};

struct TzifCounts {
    uint64_t isUt = 0, isStd = 0, leap = 0, time = 0, type = 0, chars = 0;

    // Bytes of the data block that follows the header, with `timeSize`-byte times.
    uint64_t BlockSize(uint64_t timeSize) const {
        // A type record is 6 bytes: 4 of offset, a daylight flag and an abbreviation index. With
        // 8-byte times, 2 changes, 2 types and 8 characters make 16 + 2 + 12 + 8 = 38. The counts
        // come from 32-bit fields, so the 64-bit sum cannot overflow.
        return time * timeSize + time + type * 6 + chars + leap * (timeSize + 4) + isStd + isUt;
    }
};

bool ReadHeader(TzifReader& reader, char& version, TzifCounts& counts) {
    if (!reader.Has(kHeaderSize) || reader.Rest().substr(0, 4) != "TZif") return false;
    reader.Skip(4);
    version = static_cast<char>(reader.Unsigned(1));
    reader.Skip(15);
    for (uint64_t* count :
         {&counts.isUt, &counts.isStd, &counts.leap, &counts.time, &counts.type, &counts.chars})
        *count = reader.Unsigned(4);
    // UtcOffsetAt falls back on the first type's offset, so a file without types is refused.
    return counts.type >= 1;
}

// Ids are relative paths of plain names: nothing that could climb out of the database folder.
bool IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > 255 || id.front() == '/' || id.back() == '/') return false;
    const bool plain = std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+' ||
               c == '.';
    });
    if (!plain) return false;
    for (size_t start = 0; start <= id.size();) {
        const size_t end = std::min(id.find('/', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace

TimeZone::TimeZone(std::string id, PosixTimeZoneRule rule)
    : _id(std::move(id)), _typeOffsets{rule.StandardOffset()}, _footer(rule) {}

std::filesystem::path TimeZone::DatabaseFolder() {
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/usr/share/zoneinfo";
}

std::optional<TimeZone> TimeZone::FindSystemTimeZoneById(std::string_view id, std::string* error) {
    // Checked before the join, because joining an absolute path would replace the folder.
    if (!IsSafeId(id)) {
        SetError(error, "The time zone ID '" + std::string(id) + "' is not a valid zone name.");
        return std::nullopt;
    }
    const std::filesystem::path path = DatabaseFolder() / id;
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        SetError(error, "The time zone ID '" + std::string(id) + "' was not found in " +
                            DatabaseFolder().string() + ".");
        return std::nullopt;
    }
    return FromFile(std::string(id), path, error);
}

std::optional<TimeZone> TimeZone::FromFile(std::string id, const std::filesystem::path& path,
                                           std::string* error) {
    std::error_code status;
    const std::uintmax_t size = std::filesystem::file_size(path, status);
    std::ifstream file(path, std::ios::binary);
    // The size is tested before anything is read, so a huge file is refused without loading it.
    if (status || size > kMaxFileSize || !file) {
        SetError(error, "The time zone file " + path.string() + " could not be read.");
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return FromTzif(std::move(id), bytes, error);
}

std::optional<TimeZone> TimeZone::FromTzif(std::string id, std::string_view bytes, std::string* error) {
    const auto damaged = [&] {
        SetError(error, "The time zone data of '" + id + "' is not a valid zone file.");
        return std::optional<TimeZone>();
    };
    TzifReader reader(bytes);
    char version = 0;
    TzifCounts counts;
    if (!ReadHeader(reader, version, counts)) return damaged();
    size_t timeSize = 4;
    if (version != '\0') {
        // Version 2 and later repeat the data with 64-bit times after the first block, then a rule.
        if (!reader.Skip(counts.BlockSize(4)) || !ReadHeader(reader, version, counts)) return damaged();
        timeSize = 8;
    }
    // This one check covers the block's reads below, and coming before the resizes it keeps a
    // damaged count from asking for far more memory than the file's size justifies.
    if (!reader.Has(counts.BlockSize(timeSize))) return damaged();

    TimeZone zone;
    zone._transitions.resize(counts.time);
    for (int64_t& at : zone._transitions) at = reader.Signed(timeSize);
    // UtcOffsetAt searches the changes by bisection, which needs them ascending.
    if (!std::is_sorted(zone._transitions.begin(), zone._transitions.end())) return damaged();
    zone._transitionTypes.resize(counts.time);
    for (uint8_t& type : zone._transitionTypes) {
        type = static_cast<uint8_t>(reader.Unsigned(1));
        // Keeps each index within _typeOffsets, which UtcOffsetAt reads without a check.
        if (type >= counts.type) return damaged();
    }
    zone._typeOffsets.resize(counts.type);
    for (int32_t& offset : zone._typeOffsets) {
        offset = static_cast<int32_t>(reader.Signed(4));
        reader.Skip(2);  // daylight flag and abbreviation index
    }
    reader.Skip(counts.chars + counts.leap * (timeSize + 4) + counts.isStd + counts.isUt);

    const std::string_view rest = reader.Rest();
    if (timeSize == 8 && rest.size() >= 2 && rest.front() == '\n') {
        const size_t end = rest.find('\n', 1);
        // The rule stands between two newlines, for example CET-1CEST,M3.5.0,M10.5.0/3; without
        // the second newline it reads as empty.
        const std::string_view rule = rest.substr(1, end == std::string_view::npos ? 0 : end - 1);
        // An empty rule means the last listed change holds for ever.
        if (!rule.empty()) {
            zone._footer = PosixTimeZoneRule::Parse(rule);
            if (!zone._footer) return damaged();
        }
    }
    zone._id = std::move(id);
    return zone;
}

TimeZone TimeZone::Utc() {
    return TimeZone("UTC", PosixTimeZoneRule::Parse("UTC0").value());
}

TimeZone TimeZone::Local() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && tz[0] != '\0') {
        std::string_view text = tz[0] == ':' ? tz + 1 : tz;
        // An absolute path is loaded as a file; other text is tried as a database id first and as
        // a rule second. CET-1CEST,M3.5.0,M10.5.0/3 fails the id check on its commas and so
        // reaches the rule parser. If $TZ is set but nothing fits, the result is UTC and
        // /etc/localtime is not consulted.
        if (!text.empty() && text.front() == '/') {
            if (auto zone = FromFile(std::string(text), text, nullptr)) return *std::move(zone);
        } else if (auto zone = FindSystemTimeZoneById(text)) {
            return *std::move(zone);
        } else if (auto rule = PosixTimeZoneRule::Parse(text)) {
            return TimeZone(std::string(text), *rule);
        }
        return Utc();
    }
    if (auto zone = FromFile("localtime", "/etc/localtime", nullptr)) return *std::move(zone);
    return Utc();
}

int32_t TimeZone::UtcOffsetAt(int64_t unixSeconds) const {
    if (_transitions.empty() || unixSeconds < _transitions.front()) {
        return _transitions.empty() && _footer ? _footer->UtcOffsetAt(unixSeconds) : _typeOffsets.front();
    }
    if (unixSeconds >= _transitions.back() && _footer) return _footer->UtcOffsetAt(unixSeconds);
    // upper_bound finds the first change later than the moment, so the one before it is in force.
    // With changes at 100 and 200, moment 100 gives index 1 - 1 = 0: a change counts from its own
    // second on.
    const auto next = std::upper_bound(_transitions.begin(), _transitions.end(), unixSeconds);
    return _typeOffsets[_transitionTypes[static_cast<size_t>(next - _transitions.begin()) - 1]];
}

engine::DateTime TimeZone::ToLocal(engine::DateTime utc) const {
    const int64_t sinceEpoch = utc.Ticks() - kUnixEpochTicks;
    // Floor division, so moments before 1970 land in the right second too.
    int64_t seconds = sinceEpoch / engine::TimeSpan::kTicksPerSecond;
    // C++ division rounds toward zero: one tick before 1970 gives 0 with a negative remainder, and
    // the step down makes it second -1.
    if (sinceEpoch % engine::TimeSpan::kTicksPerSecond < 0) --seconds;
    const int64_t local = utc.Ticks() + UtcOffsetAt(seconds) * engine::TimeSpan::kTicksPerSecond;
    // West of UTC the calendar's first hours have no local time; they stay at its start.
    return engine::DateTime(std::max<int64_t>(local, 0));
}

}  // namespace platform
