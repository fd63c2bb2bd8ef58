#pragma once

#include "engine/runtime/testing/EngineFixture.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <memory>

namespace Zentrik::test {

// An engine test whose preference store lives in memory, bound for the static preference calls.
class PrefsFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _fs.Put("/data/.keep", "");
        _prefs = std::make_unique<platform::PreferenceStore>(_fs, "/data/prefs.json");
        platform::PlayerPrefs::Bind(_prefs.get());
    }

    void TearDown() override {
        platform::PlayerPrefs::Bind(nullptr);
        EngineFixture::TearDown();
    }

    platform::PreferenceStore& Prefs() { return *_prefs; }

private:
    platform::SimulatedFileSystem _fs;
    std::unique_ptr<platform::PreferenceStore> _prefs;
};

}  // namespace Zentrik::test
