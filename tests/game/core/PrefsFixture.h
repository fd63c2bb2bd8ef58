#pragma once

#include "engine/runtime/testing/EngineFixture.h"
#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <memory>

namespace Zentrik::test {

// An engine test whose preference store and data folder live in memory, the store bound for the
// static preference calls.
class PrefsFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _fs.Put("/data/.keep", "");
        _prefs = std::make_unique<platform::PreferenceStore>(_fs, "/data/prefs.json");
        platform::PlayerPrefs::Bind(_prefs.get());
        platform::DataFolder::SetCurrent(platform::DataFolder("/data"), &_fs);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        platform::PlayerPrefs::Bind(nullptr);
        platform::DataFolder::SetCurrent(std::nullopt);
    }

    platform::PreferenceStore& Prefs() { return *_prefs; }

private:
    platform::SimulatedFileSystem _fs;
    std::unique_ptr<platform::PreferenceStore> _prefs;
};

}  // namespace Zentrik::test
