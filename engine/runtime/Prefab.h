#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template the game instantiates at run time (a floating label, an effect): a named builder that makes
// a fresh object tree under `parent`. Scene builders define prefabs; components hold them. Copies
// share one builder, so thousands of objects can hold the same prefab for 16 bytes each.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    // Empty for an empty prefab.
    const std::string& Name() const;
    explicit operator bool() const { return _shared != nullptr && static_cast<bool>(_shared->builder); }
    // A new object tree; null (logged) for an empty prefab.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    struct Shared {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Shared> _shared;
};

}  // namespace engine
