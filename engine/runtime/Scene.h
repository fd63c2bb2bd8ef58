#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace internal {
class World;
}  // namespace internal

class GameObject;

// A set of objects loaded together. Owns its objects; built by a registered scene builder.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // False while an asynchronous load has built the scene but not yet activated it: components
    // added meanwhile wait with Awake until activation.
    bool IsLoaded() const { return _loaded; }

    // A new active root object in this scene.
    GameObject* CreateGameObject(std::string name);
    // Root objects in creation order (sibling order); valid until the hierarchy changes.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene, parents before children (depth-first in sibling order).
    std::vector<GameObject*> AllObjects() const;
    // Every object of the scene in the order it was created or moved in.
    std::vector<GameObject*> ObjectsInCreationOrder() const;

private:
    friend class internal::World;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    std::string _name;
    bool _loaded = false;
    // In creation order; a freed object leaves a null hole until enough holes make a compaction worth it.
    std::vector<std::unique_ptr<GameObject>> _objects;
    size_t _holes = 0;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
