#pragma once

#include "engine/runtime/Event.h"
#include "game/audio/AudioStream.h"
#include "game/audio/Languages.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Quillmoss::Audio {
class LocalizationManager;
}

namespace Quillmoss::Audio::Localization {

// Where the voice localisation keeps its clips: one map for the loaded language and one for
// language-neutral clips, both keyed by the clip's name in lower case, so lookups ignore case.
class LocalizationStorage {
public:
    using Language = Zentrik::Languages::Language;
    using SoundMap = std::unordered_map<std::string, ClipPtr>;

    LocalizationStorage() = default;
    virtual ~LocalizationStorage() = default;
    LocalizationStorage(const LocalizationStorage&) = delete;
    LocalizationStorage& operator=(const LocalizationStorage&) = delete;

    // Loads the language that applies at start.
    virtual void InitLanguage() = 0;
    // Loads `required_lang`, when it can.
    virtual void InitLanguage(Language required_lang) = 0;
    // The loaded language; while none is, the one detection gives.
    virtual Language GetLoadedLang() const;
    virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
    // The clip named `name` (any case) in the language's clips, or in the neutral ones.
    virtual bool TryGetSoundLang(std::string_view name, ClipPtr& clip) const;
    virtual bool TryGetSoundNonLang(std::string_view name, ClipPtr& clip) const;

    // The lookup key of a clip name.
    static std::string KeyOf(std::string_view name);

protected:
    friend class Quillmoss::Audio::LocalizationManager;

    // Records `lang` as loaded, saves it as the language setting and raises OnLanguageLoaded.
    void SetReadyLanguage(Language lang);
    // Adds `clip` under its lower-cased name; a name already present is logged and the first clip stays.
    void AddSound(ClipPtr clip, SoundMap& list);

    // Raised when a language's clips are ready; reached through LocalizationManager.
    inline static engine::Event<Language> OnLanguageLoaded;

    SoundMap language_sounds;
    SoundMap nonlanguage_sounds;
    Language loaded_lang = Language::None;
};

}  // namespace Quillmoss::Audio::Localization
