#pragma once

#include "game/audio/LocalizationStorage.h"

#include <string_view>

namespace Quillmoss::Audio::Localization {

// Clips from the resource folders of the current audio system's clip library: neutral ones under
// "Sounds/" (sub-folders included), a language's under "Sounds/MultiLanguage/" + its name.
class LocalizationResources final : public LocalizationStorage {
public:
    static constexpr std::string_view multilanguage_path = "Sounds/MultiLanguage/";
    static constexpr std::string_view nonlanguage_path = "Sounds/";

    // Loads every neutral clip.
    LocalizationResources();

    // Loads the saved language, or English.
    void InitLanguage() override;
    // Loads `required_lang` unless it is loaded already; an unavailable language is logged and the
    // loaded one stays.
    void InitLanguage(Language required_lang) override;

private:
    void Load(Language lang);
};

}  // namespace Quillmoss::Audio::Localization
