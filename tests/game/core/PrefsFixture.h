#pragma once

#include "engine/runtime/testing/EngineFixture.h"
#include "platform/testing/MemoryStores.h"

#include <optional>

namespace Zentrik::test {

// An engine test whose preference store and data folder live in memory, the store bound for the
// static preference calls.
class PrefsFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _stores.emplace();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        _stores.reset();
    }

    platform::PreferenceStore& Prefs() { return _stores->Prefs(); }

private:
    std::optional<platform::test::MemoryStores> _stores;
};

}  // namespace Zentrik::test
