/*
 * Checks how a language name and a region are read from a locale string, and which environment
 * variable supplies that string. The variable test changes the environment of the whole process,
 * so guard objects put it back for the tests that follow.
 */
#include "platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

TEST(DeviceInfoTest, ReadsLanguageAndRegionFromALocale) {
    struct Case {
        const char* locale;
        const char* language;
        const char* region;
    };
    // The encoding and the modifier are dropped, "-" separates as "_" does, and the region comes
    // back in capitals: "zh-tw" gives "TW". An unknown language does not hide the region, as
    // "xx_YY.UTF-8" shows.
    const Case cases[] = {
        {"en_US.UTF-8", "English", "US"},
        {"ru_RU", "Russian", "RU"},
        {"pt_BR.utf8@euro", "Portuguese", "BR"},
        {"de", "German", ""},
        {"C", "Unknown", ""},
        {"POSIX", "Unknown", ""},
        {"", "Unknown", ""},
        {"xx_YY.UTF-8", "Unknown", "YY"},
        {"zh-tw", "Chinese", "TW"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(DeviceInfo::RegionOfLocale(c.locale), c.region) << c.locale;
    }
}

// Puts a locale variable back as it was when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : _name(name) {
        // The text is copied because a later setenv may invalidate the pointer. An unset variable
        // leaves _value without a value, which differs from one set to "".
        if (const char* value = std::getenv(name)) _value = value;
    }
    ~SavedVariable() {
        if (_value) {
            ::setenv(_name, _value->c_str(), 1);
        } else {
            ::unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _value;
};

TEST(DeviceInfoTest, LcAllWinsOverLcMessagesWhichWinsOverLang) {
    SavedVariable all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    ::setenv("LC_ALL", "", 1);
    // LC_ALL is set but empty, so it is skipped and LC_MESSAGES decides.
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "German");
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "Japanese");
    EXPECT_EQ(DeviceInfo::RegionCode(), "JP");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANG");
    EXPECT_EQ(DeviceInfo::Locale(), "");
    EXPECT_EQ(DeviceInfo::SystemLanguage(), "Unknown");
}

}  // namespace
}  // namespace platform
