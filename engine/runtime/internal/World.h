#pragma once

#include "engine/runtime/Component.h"

#include <cstddef>
#include <string>

namespace engine {
class GameObject;
class Object;
class Scene;
class Transform;
}  // namespace engine

namespace engine::internal {

// The object life cycle and the per-hook dispatch lists (engine internal).
//
// Activation and deactivation walk a hierarchy top-down: an object's components in the order they
// were added, then its children in sibling order. Destroying an object runs OnDisable for its whole
// tree top-down, stops the tree's routines, then runs OnDestroy top-down, then frees it.
class World {
public:
    static GameObject* CreateObject(std::string name, Scene* scene, Transform* parent);
    // Where a new root object goes: the scene being built, else the active scene (made on demand).
    static Scene* CreationScene();
    static void SetBuildScene(Scene* scene);

    // Active in the hierarchy of a loaded scene, and not being destroyed.
    static bool IsLive(const GameObject* object);
    // Brings a component's Awake/OnEnable/OnDisable state in line with its object and flags.
    static void Refresh(Component* component);
    // Refresh for an object and its descendants, stopping the routines of those no longer live.
    static void RefreshTree(GameObject* object);
    // Moves `object` and its descendants into `scene`'s ownership (roots are the caller's concern).
    static void MoveTree(GameObject* object, Scene* scene);
    // Makes root object `root` a root of `scene`, with its tree.
    static void MoveRoot(GameObject* root, Scene* scene);
    // Takes a component out of the hook lists without callbacks (it is being freed).
    static void Forget(Component* component);

    static void Destroy(Object* object, float delay);
    static void DestroyImmediate(Object* object);
    // End of frame: due delayed destroys, then every pending one (including those made meanwhile).
    static void FlushDestroys();

    static void RunStarts();
    static void DispatchFixedUpdate();
    static void DispatchUpdate();
    static void DispatchLateUpdate();
    static void DispatchApplicationPause(bool paused);
    static void DispatchApplicationFocus(bool focused);
    static void DispatchApplicationQuit();
    // Components in a hook's list (tests and benchmarks).
    static size_t ListSize(Hook hook);

    // Drops pending destroys and starts (scenes are gone by then).
    static void Reset();

private:
    static void EnterHooks(Component* component);
    static void LeaveHooks(Component* component);
    static void Disable(Component* component);
    static void DestroyComponent(Component* component);
    static void DestroyTree(GameObject* root);
    static void Detach(GameObject* object);
    static void Compact(Scene* scene);
};

}  // namespace engine::internal
