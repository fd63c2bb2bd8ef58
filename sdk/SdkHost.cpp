/*
 * Runs delayed work as a routine on a component in the persistent scene, which Host finds or
 * creates. Without a positive delay or a persistent scene, the work is posted to the main thread
 * instead.
 */
#include "sdk/SdkHost.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

namespace sdk {
namespace {

engine::Ref<SdkHost> host;

SdkHost* Host() {
    if (SdkHost* live = host.Get()) return live;
    engine::Scene* scene = engine::SceneManager::PersistentScene();
    if (scene == nullptr) return nullptr;
    host = scene->CreateGameObject("SdkHost")->AddComponent<SdkHost>();
    return host.Get();
}

}  // namespace

void SdkHost::After(float realSeconds, std::function<void()> work) {
    SdkHost* live = realSeconds > 0.0f ? Host() : nullptr;
    if (live == nullptr) {
        engine::MainThread::Post(std::move(work));
        return;
    }
    live->StartRoutine(live->Delay(realSeconds, std::move(work)));
}

// Parameters are taken by value so that the coroutine owns them: After has returned before the
// wait ends.
engine::Routine SdkHost::Delay(float realSeconds, std::function<void()> work) {
    co_await engine::WaitForSecondsRealtime(realSeconds);
    work();
}

}  // namespace sdk
