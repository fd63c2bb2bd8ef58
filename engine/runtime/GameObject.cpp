/*
 * Implements name lookup, activation and component attachment for objects in the scene hierarchy.
 * The object stores its own flag, name and components, while parent and child links come from its
 * Transform, so every hierarchy walk goes through that. Changes that can affect component
 * callbacks are recorded here first and then handed to internal::World, which reads the updated
 * state.
 */
#include "engine/runtime/GameObject.h"

#include "engine/runtime/Event.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/World.h"

namespace engine {
namespace {

// Empty pieces are dropped, so "/A//B" gives "A" and "B", and "/" gives nothing. The views point
// into `path`, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// `parts` name the object and then, right to left, ancestors in order (not necessarily adjacent).
bool MatchesPath(const GameObject* object, const std::vector<std::string_view>& parts, bool rooted) {
    if (parts.empty() || object->Name() != parts.back()) return false;
    const Transform* at = object->GetTransform()->Parent();
    // For "A/C" tested on C in A/B/C, `at` starts at B, does not match, and climbs to A.
    for (size_t i = parts.size() - 1; i-- > 0;) {
        while (at != nullptr && at->GetGameObject()->Name() != parts[i]) at = at->Parent();
        if (at == nullptr) return false;
        if (i == 0 && rooted && at->Parent() != nullptr) return false;
        at = at->Parent();
    }
    // A single-part path never enters the loop, so its root check is made here: "/A" matches A
    // only when A has no parent.
    return !(rooted && parts.size() == 1 && object->GetTransform()->Parent() != nullptr);
}

}  // namespace

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() = default;

// Built on first use, so `_tag` can be initialized from it even for an object created during
// static initialization.
const InternedString& GameObject::UntaggedTag() {
    static const InternedString untagged("Untagged");
    return untagged;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return internal::World::CreateObject(std::move(name), nullptr, parent);
}

GameObject* GameObject::Find(std::string_view path) {
    bool rooted = !path.empty() && path.front() == '/';
    std::vector<std::string_view> parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* object : scene->AllObjects()) {
            if (!object->IsDestroyed() && object->ActiveInHierarchy() && MatchesPath(object, parts, rooted)) {
                return object;
            }
        }
    }
    return nullptr;
}

Event<GameObject*>& GameObject::Renamed() {
    // Never freed: objects of never-destroyed scenes may be renamed late.
    static auto* renamed = new Event<GameObject*>();
    return *renamed;
}

// Handlers see only the new name, as the old one is already overwritten. The event is raised even
// when the name is unchanged.
void GameObject::SetName(std::string name) {
    _name = std::move(name);
    Renamed().Invoke(this);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* at = ParentObject(); at != nullptr; at = at->ParentObject()) {
        path = at->_name + "/" + path;
    }
    return path;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    const GameObject* parent = ParentObject();
    // Under an inactive parent the object stays inactive either way, so only the flag changes; it
    // counts once the ancestors are active.
    if (parent == nullptr || parent->ActiveInHierarchy()) internal::World::RefreshTree(this);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* at = this; at != nullptr; at = at->ParentObject()) {
        if (!at->_activeSelf) return false;
    }
    return true;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint16_t hooks) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_transform = _transform;
    raw->_hooks = hooks;
    _components.push_back(std::move(component));
    // Comes last because it can run Awake, which may use the owner, the transform or a component
    // lookup that has to find this one.
    internal::World::Refresh(raw);
    return raw;
}

size_t GameObject::ChildObjectCount() const {
    return _transform->Children().size();
}

GameObject* GameObject::ChildObject(size_t index) const {
    return _transform->Children()[index]->GetGameObject();
}

// An object with no transform set counts as a root, so upward walks end there.
GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform != nullptr ? _transform->Parent() : nullptr;
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

}  // namespace engine
