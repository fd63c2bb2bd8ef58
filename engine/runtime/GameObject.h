#pragma once

#include "engine/runtime/InternedString.h"
#include "engine/runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace internal {
class World;
}  // namespace internal

class Component;
template <class... Args>
class Event;
class Scene;
class Transform;

// A named, tagged object in a scene: one Transform plus any number of components.
// Owned by its scene; create with GameObject::Create or Scene::CreateGameObject, end with Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active object named `name` under `parent` (in the parent's scene), or as a root of
    // the active scene when `parent` is null.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object whose path matches: "Name" (any depth) or "A/B" (B with an ancestor
    // named A). Null when none.
    static GameObject* Find(std::string_view path);
    // Raised after an object's name changed, for indexes kept by name. Defined in Event.h, which
    // subscribers include.
    static Event<GameObject*>& Renamed();

    const std::string& Name() const override { return _name; }
    // Raises Renamed.
    void SetName(std::string name);
    const std::string& Tag() const { return _tag.Str(); }
    void SetTag(std::string_view tag) { _tag = InternedString(tag); }
    bool CompareTag(std::string_view tag) const { return _tag.Str() == tag; }
    // "Root/Child/Name" from the scene root.
    std::string Path() const;

    Transform* GetTransform() const { return _transform; }
    Scene* GetScene() const { return _scene; }

    // Activation runs OnEnable (Awake first, if it never ran) on the enabled components of this
    // object and of every child that becomes active in the hierarchy; deactivation runs OnDisable
    // and stops their routines. Both walk top-down: the object's components in the order they were
    // added, then its children in sibling order.
    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;

    // Adds a new T constructed from `args`; its Awake runs at once when the object is active in a
    // loaded scene (else on its first activation there), then OnEnable.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // The first component of type T (or derived from it) on this object, or null.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth-first from this object (itself included); inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // In the order they were added; the Transform first. Valid until a component is added or freed.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class internal::World;
    friend class Transform;
    GameObject(std::string name, Scene* scene);
    static const InternedString& UntaggedTag();
    Component* AttachComponent(std::unique_ptr<Component> component, uint16_t hooks);
    // Hierarchy walks for the templates below, kept out of line so this header needs no Transform.
    size_t ChildObjectCount() const;
    GameObject* ChildObject(size_t index) const;
    GameObject* ParentObject() const;

    // The small fields first, in the tail of Object.
    bool _activeSelf = true;
    bool _reap = false;       // being freed with the tree it belongs to
    uint32_t _sceneSlot = 0;  // index in the scene's object list
    std::string _name;
    InternedString _tag = UntaggedTag();
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/runtime/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every GameObject already has its one Transform");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(AttachComponent(std::move(component), Component::HooksOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (size_t i = 0; i < ChildObjectCount(); ++i) {
        if (T* found = ChildObject(i)->template GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (size_t i = 0; i < ChildObjectCount(); ++i) {
        for (T* inner : ChildObject(i)->template GetComponentsInChildren<T>(includeInactive))
            found.push_back(inner);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->ParentObject()) {
        if (T* own = object->template GetComponent<T>()) return own;
    }
    return nullptr;
}

}  // namespace engine
