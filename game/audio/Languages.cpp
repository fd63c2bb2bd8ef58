/*
 * Translates between language numbers, their names, the stored setting and the voice localisation.
 * Queries and switches go to LocalizationManager, which in turn falls back on DetectLanguage while
 * it has no storage. SetLanguage saves nothing itself: the storage calls SaveSetting once a
 * language's clips are loaded.
 */
#include "game/audio/Languages.h"

#include "engine/runtime/Log.h"
#include "game/audio/LocalizationManager.h"
#include "game/services/StorageModule.h"
#include "platform/DeviceInfo.h"

#include <array>
#include <string>
#include <utility>

namespace Zentrik {
namespace {

using Language = Languages::Language;

// These names also serve as folder names for the voice clips, so changing one changes where its
// clips are looked for. A language added to the enumeration needs an entry here and a larger array
// size; without the entry NameOf gives its number.
constexpr std::array<std::pair<Language, std::string_view>, 29> kNames{{
    {Language::None, "None"},
    {Language::Arabic, "Arabic"},
    {Language::Belarusian, "Belarusian"},
    {Language::Catalan, "Catalan"},
    {Language::Chinese, "Chinese"},
    {Language::Czech, "Czech"},
    {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"},
    {Language::English, "English"},
    {Language::Finnish, "Finnish"},
    {Language::French, "French"},
    {Language::German, "German"},
    {Language::Greek, "Greek"},
    {Language::Hebrew, "Hebrew"},
    {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"},
    {Language::Japanese, "Japanese"},
    {Language::Korean, "Korean"},
    {Language::Norwegian, "Norwegian"},
    {Language::Portuguese, "Portuguese"},
    {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"},
    {Language::Spanish, "Spanish"},
    {Language::Swedish, "Swedish"},
    {Language::Thai, "Thai"},
    {Language::Turkish, "Turkish"},
    {Language::Ukrainian, "Ukrainian"},
    {Language::Vietnamese, "Vietnamese"},
    {Language::Hindi, "Hindi"},
}};

const std::string kLangKey(Languages::settings_lang_pref);

}  // namespace

engine::Event<Language>& Languages::OnLangChange() {
    return Quillmoss::Audio::LocalizationManager::OnLanguageLoaded();
}

Language Languages::DetectLanguage(bool checkAvailable) {
    (void)checkAvailable;  // no language but English ships, so there is nothing to check against
    // 0 is both the default and Language::None, so a stored None counts as nothing saved. A stored
    // 30 comes back as Russian without any check that the number is a known member.
    int saved = Orvex::StorageModule::GetValue<int>(kLangKey, 0);
    if (saved != 0) return static_cast<Language>(saved);
    // Called for its debug line only; the result is dropped.
    GetSystemLanguage();
    return Language::English;
}

Language Languages::GetSystemLanguage() {
    engine::Log::Debug("Device language is " + GetOSLanguage());
    return Language::English;
}

std::string Languages::GetOSLanguage() {
    return platform::DeviceInfo::SystemLanguage();
}

void Languages::SaveSetting(Language lang) {
    Orvex::StorageModule::SetValue<int>(kLangKey, static_cast<int>(lang));
}

void Languages::SetLanguage(Language lang) {
    engine::Log::Debug("Languages: SetLanguage to " + NameOf(lang));
    Quillmoss::Audio::LocalizationManager::SetLanguage(lang);
}

Language Languages::GetLanguage() {
    return Quillmoss::Audio::LocalizationManager::GetLanguage();
}

std::string Languages::GetLanguageName() {
    return NameOf(GetLanguage());
}

// Makes a single step and does not look the result up again: Ukrainian gives Russian, while French
// comes back as itself.
Language Languages::GetOverrideLanguage(Language target) {
    switch (target) {
        case Language::Belarusian:
        case Language::Ukrainian:
            return Language::Russian;
        case Language::Catalan:
            return Language::Spanish;
        default:
            return target;
    }
}

std::string Languages::NameOf(Language lang) {
    for (const auto& [member, name] : kNames) {
        if (member == lang) return std::string(name);
    }
    // Reached for numbers without an entry, which the unchecked cast in DetectLanguage can
    // produce: 99 gives "99".
    return std::to_string(static_cast<int>(lang));
}

}  // namespace Zentrik
