#pragma once

#include "engine/runtime/Event.h"
#include "game/audio/AudioStream.h"
#include "game/audio/Languages.h"
#include "game/audio/LocalizationStorage.h"

#include <memory>
#include <string_view>

namespace Quillmoss::Audio {

// Finds every sound the facade plays by name: first among the loaded language's clips, then among
// the neutral ones, ignoring case. Errors carry the prefix "LocalizationManager: ". Main thread.
class LocalizationManager {
public:
    using Language = Zentrik::Languages::Language;

    static constexpr std::string_view log_prefix = "LocalizationManager: ";

    // A fresh storage from the resource folders, loading the start language.
    static void StaticAwake();
    // Takes `storage_handler` and loads `target`, or the start language for None.
    static void Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler,
                           Language target);
    static void SetLanguage(Language lang);
    // The loaded language; before any storage, the one detection gives.
    static Language GetLanguage();
    // The clip for `name`, or none (logged).
    static ClipPtr GetSound(std::string_view name);
    // Adds a clip to the language's clips (`multilanguage`) or to the neutral ones.
    static void AddSound(ClipPtr clip, bool multilanguage);
    // Raised when a language's clips are ready.
    static engine::Event<Language>& OnLanguageLoaded() {
        return Localization::LocalizationStorage::OnLanguageLoaded;
    }

    // The storage; null before StaticAwake or Initialize.
    static Localization::LocalizationStorage* storage() { return _storage.get(); }
    // Forgets the storage (between runs and in tests).
    static void Reset() { _storage.reset(); }

private:
    inline static std::unique_ptr<Localization::LocalizationStorage> _storage;
};

}  // namespace Quillmoss::Audio
