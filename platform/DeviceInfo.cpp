/*
 * Derives the device's language and region from the POSIX locale variables. Locale() looks up the
 * environment, and the string it returns is cut into a language part, matched against a fixed
 * table, and a territory part, which is upper-cased. A region override, shared under a mutex, is
 * checked before the locale; the language has no override.
 */
#include "platform/DeviceInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// ISO 639 codes to the platform's language names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 46> kLanguages{{
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
}};

// Function-local statics are built on first use, so the mutex and the string also work when called
// from another static's constructor.
std::mutex& RegionOverrideMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read and written only with RegionOverrideMutex held. An empty string means no override is set.
std::string& RegionOverride() {
    static std::string region;
    return region;
}

// "en_US.UTF-8@euro" -> "en_US": the codeset and modifier say nothing about language or region.
std::string_view LanguageAndTerritory(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

}  // namespace

std::string DeviceInfo::Locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, so an empty LC_ALL lets LC_MESSAGES or
        // LANG decide.
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

std::string DeviceInfo::SystemLanguage() {
    return LanguageOfLocale(Locale());
}

std::string DeviceInfo::RegionCode() {
    std::lock_guard lock(RegionOverrideMutex());
    // The returned copy is made while the lock is held, so a concurrent SetRegionOverride cannot
    // change the string midway.
    if (!RegionOverride().empty()) return RegionOverride();
    return RegionOfLocale(Locale());
}

void DeviceInfo::SetRegionOverride(std::string region) {
    std::ranges::transform(region, region.begin(), [](unsigned char c) { return std::toupper(c); });
    std::lock_guard lock(RegionOverrideMutex());
    RegionOverride() = std::move(region);
}

std::string DeviceInfo::LanguageOfLocale(std::string_view locale) {
    std::string_view head = LanguageAndTerritory(locale);
    // "pt_BR.UTF-8" is cut to "pt_BR", then to "pt", which the table names Portuguese; "C" becomes
    // "c", which matches no entry.
    std::string code = Lower(head.substr(0, head.find_first_of("_-")));
    for (const auto& [iso, name] : kLanguages) {
        if (iso == code) return std::string(name);
    }
    return "Unknown";
}

std::string DeviceInfo::RegionOfLocale(std::string_view locale) {
    std::string_view head = LanguageAndTerritory(locale);
    std::size_t separator = head.find_first_of("_-");
    if (separator == std::string_view::npos) return "";
    std::string region(head.substr(separator + 1));
    std::ranges::transform(region, region.begin(), [](unsigned char c) { return std::toupper(c); });
    return region;
}

}  // namespace platform
