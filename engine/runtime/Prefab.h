#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template the game instantiates at run time (a floating label, a toy): a named builder that makes
// a fresh object tree under `parent`. Scene builders define prefabs; components hold them.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_builder); }
    // A new object tree; null (logged) for an empty prefab.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string _name;
    Builder _builder;
};

}  // namespace engine
