#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/audio/AudioController.h"
#include "game/audio/LocalizationManager.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quillmoss::Audio::test {

// A silent mono clip of `seconds`.
inline ClipPtr MakeClip(std::string name, double seconds) {
    auto frames = static_cast<size_t>(seconds * engine::AudioClip::kDefaultSampleRate);
    return std::make_shared<engine::AudioClip>(std::move(name), engine::AudioClip::kDefaultSampleRate, 1,
                                               std::vector<float>(frames, 0.1f));
}

// The audio library on the headless driver and the null audio backend: a storage module saving to a
// fresh data folder on disk, a clip library of short sounds, and the voice localisation loaded.
// Restart() quits the way the application does and boots everything again on the same folder.
class AudioFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrik-audio-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _dataDir = pattern;
        Boot();
    }

    void TearDown() override {
        Shutdown();
        EngineFixture::TearDown();
        platform::DataFolder::SetCurrent(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Quits as the application does (the stores are written), tears the engine down and boots again.
    void Restart() {
        engine::Application::RunQuit();
        Shutdown();
        engine::FrameLoop::Shutdown();
        engine::SceneManager::CreateScene("Test");
        Boot();
    }

    static AudioStreamContainer& Group(StreamGroup group) { return AudioController::GetGroup(group); }
    // Sources the group's pool holds, busy or not.
    static size_t PoolSize(StreamGroup group) {
        const char* names[] = {"[FX] AudioSources", "[VOICE] AudioSources", "[MUSIC] AudioSources"};
        engine::GameObject* parent = engine::GameObject::Find(names[static_cast<int>(group)]);
        return parent != nullptr ? parent->GetComponents<engine::AudioSource>().size() : 0;
    }

    std::optional<engine::AudioSystem> audio;

private:
    void Boot() {
        platform::DataFolder::SetCurrent(platform::DataFolder(_dataDir),
                                         &platform::PosixFileSystem::Instance());
        Orvex::StorageModule::Initialize();
        audio.emplace();
        for (auto [path, seconds] : std::initializer_list<std::pair<std::string, double>>{
                 {"Sounds/collect_money", 0.5},
                 {"Sounds/collect_common", 0.5},
                 {"Sounds/Button - Click", 0.1},
                 {"Sounds/music", 2.0},
                 {"Sounds/menu_theme", 2.0},
                 {"Sounds/seq_a", 0.2},
                 {"Sounds/seq_b", 0.2},
                 {"Sounds/MultiLanguage/English/great", 0.3},
             }) {
            audio->Clips().Register(path, MakeClip(path.substr(path.rfind('/') + 1), seconds));
        }
        LocalizationManager::StaticAwake();
    }

    void Shutdown() {
        AudioControllerBase::Reset();
        LocalizationManager::Reset();
        audio.reset();
    }

    std::filesystem::path _dataDir;
};

}  // namespace Quillmoss::Audio::test
