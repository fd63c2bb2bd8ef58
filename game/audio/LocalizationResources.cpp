/*
 * Fills the storage's two maps from the running audio system's clip library. Neutral clips load
 * once, in the constructor; each language load replaces only the language map and then announces
 * the language.
 */
#include "game/audio/LocalizationResources.h"

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"

#include <string>
#include <vector>

namespace Quillmoss::Audio::Localization {
namespace {

std::vector<ClipPtr> ClipsUnder(std::string_view folder) {
    engine::AudioSystem* system = engine::AudioSystem::Current();
    if (system == nullptr) {
        engine::Log::Warning(
            std::string("LocalizationManager: no audio system is running, so no clips load from ") +
            std::string(folder));
        return {};
    }
    return system->Clips().ListUnder(folder);
}

}  // namespace

LocalizationResources::LocalizationResources() {
    for (ClipPtr& clip : ClipsUnder(nonlanguage_path)) AddSound(std::move(clip), nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() {
    // Goes straight to Load without asking IsAvailable, so the start language loads even though
    // that check answers false.
    Load(Zentrik::Languages::DetectLanguage(true));
}

void LocalizationResources::InitLanguage(Language required_lang) {
    // Before the first load loaded_lang is None, so a request for None also ends here.
    if (required_lang == loaded_lang) return;
    if (Zentrik::Languages::IsAvailable(required_lang)) {
        Load(required_lang);
        return;
    }
    engine::Log::Error("LocalizationManager: Language are not available for project " +
                       Zentrik::Languages::NameOf(required_lang));
}

void LocalizationResources::Load(Language lang) {
    // AddSound keeps the first clip of a name, so without clearing, the previous language's clips
    // would win.
    language_sounds.clear();
    const std::string name = Zentrik::Languages::NameOf(lang);
    std::vector<ClipPtr> clips = ClipsUnder(std::string(multilanguage_path) + name + "/");
    engine::Log::Debug("LocalizationManager: Initialization localization resources for " + name);
    for (ClipPtr& clip : clips) AddSound(std::move(clip), language_sounds);
    // Comes last so that subscribers find the new clips in place.
    SetReadyLanguage(lang);
}

}  // namespace Quillmoss::Audio::Localization
