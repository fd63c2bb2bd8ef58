/*
 * Passes sound lookups, additions and language changes on to one shared storage object.
 * StaticAwake or Initialize has to come first: until then those calls log an error and do nothing
 * else, while GetLanguage quietly falls back on detection. The storage does the loading and raises
 * the language event.
 */
#include "game/audio/LocalizationManager.h"

#include "engine/runtime/Log.h"
#include "game/audio/LocalizationResources.h"

#include <string>

namespace Quillmoss::Audio {
namespace {

void LogError(std::string_view message) {
    engine::Log::Error(std::string(LocalizationManager::log_prefix) + std::string(message));
}

}  // namespace

void LocalizationManager::StaticAwake() {
    Initialize(std::make_unique<Localization::LocalizationResources>(), Language::None);
}

void LocalizationManager::Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler,
                                     Language target) {
    // Destroys the previous storage before any language loads, so pointers obtained from storage()
    // end here. A null handler leaves the manager without storage.
    _storage = std::move(storage_handler);
    if (_storage == nullptr) return;
    if (target != Language::None) {
        _storage->InitLanguage(target);
    } else {
        _storage->InitLanguage();
    }
}

void LocalizationManager::SetLanguage(Language lang) {
    if (_storage == nullptr) {
        LogError("storage is not initialized!");
        return;
    }
    _storage->InitLanguage(lang);
}

LocalizationManager::Language LocalizationManager::GetLanguage() {
    return _storage != nullptr ? _storage->GetLoadedLang() : Zentrik::Languages::DetectLanguage(false);
}

ClipPtr LocalizationManager::GetSound(std::string_view name) {
    if (_storage == nullptr) {
        LogError("storage is not initialized!");
        return nullptr;
    }
    ClipPtr clip;
    // The order matters: a clip of the loaded language hides a neutral clip of the same name.
    if (_storage->TryGetSoundLang(name, clip)) return clip;
    if (_storage->TryGetSoundNonLang(name, clip)) return clip;
    LogError("Sound [" + std::string(name) + "] not found!");
    return nullptr;
}

void LocalizationManager::AddSound(ClipPtr clip, bool multilanguage) {
    if (_storage == nullptr) {
        LogError("storage is not initialized!");
        return;
    }
    // The storage drops a null clip, and logs a name already in the chosen map.
    _storage->AddSound(std::move(clip),
                       multilanguage ? _storage->language_sounds : _storage->nonlanguage_sounds);
}

}  // namespace Quillmoss::Audio
