/*
 * Stores and finds clips by name and records the loaded language. Adding and looking up both go
 * through KeyOf, which is what makes names match in any case.
 */
#include "game/audio/LocalizationStorage.h"

#include "game/audio/Utils.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Quillmoss::Audio::Localization {
namespace {

// On a miss `clip` is left untouched.
bool Find(const LocalizationStorage::SoundMap& map, std::string_view name, ClipPtr& clip) {
    auto found = map.find(LocalizationStorage::KeyOf(name));
    if (found == map.end()) return false;
    clip = found->second;
    return true;
}

}  // namespace

std::string LocalizationStorage::KeyOf(std::string_view name) {
    std::string key(name);
    // The parameter is unsigned char because tolower is undefined for negative char values. The
    // change is made byte by byte: "Button - Click" becomes "button - click".
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

LocalizationStorage::Language LocalizationStorage::GetLoadedLang() const {
    return loaded_lang != Language::None ? loaded_lang : Zentrik::Languages::DetectLanguage(false);
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, ClipPtr& clip) const {
    return Find(language_sounds, name, clip);
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, ClipPtr& clip) const {
    return Find(nonlanguage_sounds, name, clip);
}

void LocalizationStorage::SetReadyLanguage(Language lang) {
    // The language is recorded and saved before the event, so a subscriber asking for it already
    // gets the new one.
    loaded_lang = lang;
    Zentrik::Languages::SaveSetting(lang);
    OnLanguageLoaded.Invoke(lang);
}

void LocalizationStorage::AddSound(ClipPtr clip, SoundMap& list) {
    if (clip == nullptr) return;
    std::string key = KeyOf(clip->Name());
    // Names differing only in case collide: after "Click", a clip named "CLICK" has the same key,
    // "click", and is dropped. The exception is built for the log and not thrown.
    if (list.contains(key)) {
        Utils::LogException(
            std::invalid_argument("An item with the same key has already been added. Key: " + key),
            "LocalizationManager: Can't add sound [" + clip->Name() + "]");
        return;
    }
    list.emplace(std::move(key), std::move(clip));
}

}  // namespace Quillmoss::Audio::Localization
