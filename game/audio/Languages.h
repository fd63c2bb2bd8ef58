#pragma once

#include "engine/runtime/Event.h"

#include <string>
#include <string_view>

namespace Zentrik {

// The languages the game knows and the one in force. Only English ships: detection gives the saved
// language or English, and no other language counts as available. Main thread.
class Languages {
public:
    // Numbered as the platform numbers system languages.
    enum class Language : int {
        None = 0,
        Arabic = 1,
        Belarusian = 3,
        Catalan = 5,
        Chinese = 6,
        Czech = 7,
        Danish = 8,
        Dutch = 9,
        English = 10,
        Finnish = 13,
        French = 14,
        German = 15,
        Greek = 16,
        Hebrew = 17,
        Indonesian = 20,
        Italian = 21,
        Japanese = 22,
        Korean = 23,
        Norwegian = 26,
        Portuguese = 28,
        Romanian = 29,
        Russian = 30,
        Spanish = 34,
        Swedish = 35,
        Thai = 36,
        Turkish = 37,
        Ukrainian = 38,
        Vietnamese = 39,
        Hindi = 50,
    };

    // Storage key (int) of the saved language.
    static constexpr std::string_view settings_lang_pref = "CurrentLanguage";

    // Raised when the voice localisation has loaded a language; the same event as
    // LocalizationManager::OnLanguageLoaded.
    static engine::Event<Language>& OnLangChange();

    // The saved language when one is saved (unchecked), else English.
    static Language DetectLanguage(bool checkAvailable);
    // Logs the device language (debug lines) and answers English.
    static Language GetSystemLanguage();
    // The device's language as the platform names it ("English", "Unknown", ...).
    static std::string GetOSLanguage();
    static bool IsAvailable(Language /*lang*/) { return false; }
    static int IndexOfLocalStorage(Language /*lang*/) { return -1; }
    static void SaveSetting(Language lang);
    // Hands the language to the voice localisation.
    static void SetLanguage(Language lang);
    static void SetLanguageByName(std::string_view /*lname*/) {}
    static Language GetLanguage();
    static std::string GetLanguageName();
    static Language GetMainLanguage() { return Language::English; }
    static Language GetNextLanguage() { return Language::English; }
    // Languages served by a neighbour: Belarusian and Ukrainian by Russian, Catalan by Spanish.
    static Language GetOverrideLanguage(Language target);

    // The member's name ("English"); a value outside the enumeration gives its number.
    static std::string NameOf(Language lang);
};

}  // namespace Zentrik
