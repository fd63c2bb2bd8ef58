/*
 * Keeps the registered builders and the loaded scenes, and moves load requests through queues that
 * the frame loop drains. LoadScene only records a name; ProcessActivations later unloads the old
 * scenes, then builds and announces the new one. LoadSceneAsync takes two steps: ProcessLoads
 * builds the scene off to the side, and ProcessActivations swaps it in once its operation allows.
 * All of this shares one static state, whose scene list owns the scenes, while the active and
 * persistent pointers only refer into it.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/internal/World.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr float kBuiltProgress = 0.9f;

struct AsyncLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene;  // set once built
};

struct SceneState {
    // std::less<> lets a string_view be looked up without making a string.
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    std::vector<std::string> loads;     // activate at the end of this frame
    std::vector<AsyncLoad> asyncLoads;  // requested, built next frame
    std::vector<AsyncLoad> heldBack;    // built, waiting for activation
    std::vector<std::function<void(Scene&)>> loaded;
    std::vector<std::function<void(Scene&)>> unloading;
};

SceneState& State() {
    // Never destroyed: scenes hold objects whose destructors reach other engine statics.
    static SceneState* state = new SceneState();
    return *state;
}

// An unregistered name leaves the scene empty. While the builder runs, World knows the scene as
// the build scene, which need not be the active one: an asynchronous build happens while the old
// scene is still active.
void Build(Scene& scene, const std::string& name) {
    auto it = State().builders.find(name);
    if (it == State().builders.end()) return;
    internal::World::SetBuildScene(&scene);
    it->second(scene);
    internal::World::SetBuildScene(nullptr);
}

// The callbacks run first, while the objects still exist. The active and persistent pointers are
// cleared before the erase frees the scene, so neither dangles; the caller's pointer is invalid
// afterwards.
void Unload(Scene* scene) {
    SceneState& state = State();
    // Iterates over a copy, so a callback may register another one without invalidating the loop.
    for (const auto& callback : std::vector(state.unloading)) callback(*scene);
    for (GameObject* root : scene->RootObjects()) Object::DestroyImmediate(root);
    if (state.active == scene) state.active = nullptr;
    if (state.persistent == scene) state.persistent = nullptr;
    std::erase_if(state.scenes, [&](const std::unique_ptr<Scene>& owned) { return owned.get() == scene; });
}

// A single-scene load replaces every loaded scene but the persistent one.
void UnloadReplaced() {
    // Collected first, because Unload erases from the list being scanned.
    std::vector<Scene*> replaced;
    for (const auto& scene : State().scenes) {
        if (scene.get() != State().persistent) replaced.push_back(scene.get());
    }
    for (Scene* scene : replaced) Unload(scene);
}

void Announce(Scene& scene) {
    for (const auto& callback : std::vector(State().loaded)) callback(scene);
}

}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) {
    return State().builders.contains(name);
}

// Does not unload anything; replacing the old scenes is left to the caller, as in
// ProcessActivations.
Scene* SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(std::move(name));
    scene->_loaded = true;
    Scene* raw = scene.get();
    State().scenes.push_back(std::move(scene));
    State().active = raw;
    return raw;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error(
            Log::Format("Scene '{0}' is not registered; register its builder before loading it.", name));
        return;
    }
    State().loads.emplace_back(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error(
            Log::Format("Scene '{0}' is not registered; register its builder before loading it.", name));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    State().asyncLoads.push_back({std::string(name), operation, nullptr});
    return operation;
}

Scene* SceneManager::ActiveScene() {
    return State().active;
}

Scene* SceneManager::PersistentScene() {
    SceneState& state = State();
    // Created again on the next call if it was unloaded. It never becomes the active scene here.
    if (state.persistent == nullptr) {
        auto scene = std::make_unique<Scene>(kPersistentSceneName);
        scene->_loaded = true;
        state.persistent = scene.get();
        state.scenes.push_back(std::move(scene));
    }
    return state.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (const auto& scene : State().scenes) scenes.push_back(scene.get());
    return scenes;
}

void SceneManager::OnSceneLoaded(std::function<void(Scene&)> callback) {
    State().loaded.push_back(std::move(callback));
}

void SceneManager::OnSceneUnloading(std::function<void(Scene&)> callback) {
    State().unloading.push_back(std::move(callback));
}

void SceneManager::UnloadAll() {
    SceneState& state = State();
    state.loads.clear();
    state.asyncLoads.clear();
    // Held-back scenes are not in the loaded list, so their objects are destroyed here, without
    // unloading callbacks. The local vector owns the scenes until the function returns.
    std::vector<AsyncLoad> held = std::move(state.heldBack);
    state.heldBack.clear();
    for (AsyncLoad& load : held) {
        for (GameObject* root : load.scene->RootObjects()) Object::DestroyImmediate(root);
    }
    UnloadReplaced();
    if (state.persistent != nullptr) Unload(state.persistent);
    state.active = nullptr;
}

void SceneManager::ClearCallbacks() {
    State().loaded.clear();
    State().unloading.clear();
}

void SceneManager::ProcessLoads() {
    SceneState& state = State();
    // Loads requested while these build wait for the next frame.
    std::vector<AsyncLoad> requested = std::move(state.asyncLoads);
    state.asyncLoads.clear();
    for (AsyncLoad& load : requested) {
        load.scene = std::make_unique<Scene>(load.name);
        Build(*load.scene, load.name);
        // The scene is built but neither listed nor active, so the current scenes carry on until
        // activation.
        load.operation->_progress = kBuiltProgress;
        state.heldBack.push_back(std::move(load));
    }
}

void SceneManager::ProcessActivations() {
    SceneState& state = State();
    // Taken out of the state first, so a LoadScene call made by a builder or callback waits for
    // the next pass.
    std::vector<std::string> loads = std::move(state.loads);
    state.loads.clear();
    for (const std::string& name : loads) {
        // Runs for every queued name: with A and B queued, A is built and announced, then unloaded
        // to make way for B, which stays active.
        UnloadReplaced();
        Scene* scene = CreateScene(name);
        Build(*scene, name);
        Announce(*scene);
    }
    // Runs after the plain loads, so an asynchronous scene allowed in the same pass replaces
    // theirs. The index advances only past entries that stay, since erasing one moves the next
    // into its place.
    for (size_t i = 0; i < state.heldBack.size();) {
        if (!state.heldBack[i].operation->_allowActivation) {
            ++i;
            continue;
        }
        AsyncLoad load = std::move(state.heldBack[i]);
        state.heldBack.erase(state.heldBack.begin() + static_cast<std::ptrdiff_t>(i));
        UnloadReplaced();
        Scene* scene = load.scene.get();
        // Marked loaded, listed and made active before the trees are refreshed, so code that runs
        // during the refresh already finds this scene as the active one.
        scene->_loaded = true;
        state.scenes.push_back(std::move(load.scene));
        state.active = scene;
        for (GameObject* root : scene->RootObjects()) internal::World::RefreshTree(root);
        load.operation->_progress = 1.0f;
        load.operation->_done = true;
        // The operation already reads as done here, and its own callback comes before the general
        // loaded callbacks.
        if (load.operation->_completed) load.operation->_completed();
        Announce(*scene);
    }
}

}  // namespace engine
