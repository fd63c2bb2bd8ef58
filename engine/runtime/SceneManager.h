#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Builds a scene's objects, as a scene file would.
using SceneBuilder = std::function<void(Scene& scene)>;

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    // 0 when requested, 0.9 once built and waiting for activation, 1 when activated.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // While false the built scene is held back (its components do not Awake); set true to let it
    // activate at the end of the frame.
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    // Called once, at activation.
    void OnCompleted(std::function<void()> callback) { _completed = std::move(callback); }

private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    std::function<void()> _completed;
};

// Scenes by name. Loading replaces every scene but the persistent one ("DontDestroyOnLoad").
class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    static bool HasScene(std::string_view name);

    // Creates an empty, loaded scene and makes it active at once (boot and tests).
    static Scene* CreateScene(std::string name);
    // Builds `name` and activates it at the end of this frame; unknown names are logged.
    static void LoadScene(std::string_view name);
    // Builds `name` during the next frame and activates it at the end of a frame once
    // AllowSceneActivation is true. Null for an unknown name (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // The scene new root objects go to; null before any scene exists.
    static Scene* ActiveScene();
    // The scene of objects marked DontDestroyOnLoad; created on first use.
    static Scene* PersistentScene();
    // Active and persistent scenes (not the ones still held back).
    static std::vector<Scene*> LoadedScenes();

    // Called after a scene has activated / before a scene is unloaded.
    static void OnSceneLoaded(std::function<void(Scene&)> callback);
    static void OnSceneUnloading(std::function<void(Scene&)> callback);

    // Unloads everything, persistent scene included (end of a run, between tests).
    static void UnloadAll();
    // Forgets the OnSceneLoaded/OnSceneUnloading callbacks (between runs); registrations stay.
    static void ClearCallbacks();

    // Frame loop: builds pending loads, activates finished ones (end of frame).
    static void ProcessLoads();
    static void ProcessActivations();
};

}  // namespace engine
