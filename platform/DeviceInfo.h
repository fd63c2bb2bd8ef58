#pragma once

#include <string>
#include <string_view>

namespace platform {

// The device's language and region, read from the POSIX locale variables: the first set of LC_ALL,
// LC_MESSAGES and LANG, such as "en_US.UTF-8". Read on every call, so a changed environment shows.
class DeviceInfo {
public:
    // The locale in force; "" when none of the variables is set.
    static std::string Locale();
    // The system language's English name, as the platform numbers languages ("English", "Russian",
    // ...); "Unknown" for "C", "POSIX", no locale or a language outside the list.
    static std::string SystemLanguage();
    // The two-letter region ("US" for "en_US.UTF-8"); "" when the locale names none. A region set
    // with SetRegionOverride takes the locale's place.
    static std::string RegionCode();
    // The region a run claims to be in (upper-cased); empty goes back to the locale's.
    static void SetRegionOverride(std::string region);

    // The same readings of one locale string.
    static std::string LanguageOfLocale(std::string_view locale);
    static std::string RegionOfLocale(std::string_view locale);
};

}  // namespace platform
