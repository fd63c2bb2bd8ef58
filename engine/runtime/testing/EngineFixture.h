#pragma once

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine::test {

// A fresh engine per test: an empty active scene "Test" on the headless driver (1/60 s frames of
// simulated time), debug logging on and every log entry captured. Everything is torn down after.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Shutdown();
        Log::SetDebugEnabled(true);
        _scene = SceneManager::CreateScene("Test");
    }

    void TearDown() override {
        FrameLoop::Shutdown();
        Log::SetDebugEnabled(false);
    }

    Scene& TestScene() const { return *_scene; }
    GameObject* Spawn(std::string name, Transform* parent = nullptr) {
        return parent != nullptr ? GameObject::Create(std::move(name), parent)
                                 : _scene->CreateGameObject(std::move(name));
    }
    // A new object named `name` carrying a new T built from `args`.
    template <class T, class... Args>
    T* SpawnWith(std::string name, Args&&... args) {
        return Spawn(std::move(name))->AddComponent<T>(std::forward<Args>(args)...);
    }

    void RunFrames(int count) { _driver.RunFrames(count); }
    void RunSeconds(double seconds) { _driver.RunSeconds(seconds); }
    HeadlessDriver& Driver() { return _driver; }
    const LogCapture& Logged() const { return _log; }
    LogCapture& Logged() { return _log; }

private:
    HeadlessDriver _driver;
    LogCapture _log;
    Scene* _scene = nullptr;
};

}  // namespace engine::test
