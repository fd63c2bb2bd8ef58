/*
 * Gives engine objects their identity, memory and ways to be destroyed by forwarding to the shared
 * object table, pool and world. Construction registers the object and keeps the id it gets,
 * destruction hands that id back, and ResolveObject and IdOf convert between ids and pointers. Two
 * further helpers turn typeid names into readable ones.
 */
#include "engine/runtime/Object.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/ObjectPool.h"
#include "engine/runtime/internal/ObjectTable.h"
#include "engine/runtime/internal/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

Object::Object() : _id(internal::ObjectTable::Instance().Register(this)) {}

Object::~Object() {
    internal::ObjectTable::Instance().Release(_id);
}

void* Object::operator new(std::size_t size) {
    return internal::ObjectPool::Instance().Allocate(size);
}

void Object::operator delete(void* memory, std::size_t size) noexcept {
    // The destructor is virtual, so size is that of the object's complete class, matching what
    // operator new received, even when deleting through an Object pointer.
    internal::ObjectPool::Instance().Free(memory, size);
}

void Object::Destroy(Object* object, float delay) {
    internal::World::Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    internal::World::DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    // A component stands for the GameObject that owns it; the cast above gave null for it.
    if (auto* component = dynamic_cast<Component*>(object)) gameObject = component->GetGameObject();
    if (gameObject == nullptr) return;
    GameObject* root = gameObject->GetTransform()->Root()->GetGameObject();
    Scene* persistent = SceneManager::PersistentScene();
    // A repeated call, or one for another object of the same tree, ends here.
    if (root->GetScene() == persistent) return;
    internal::World::MoveRoot(root, persistent);
}

void Object::MarkDestroyed() {
    internal::ObjectTable::MarkDestroyed(this);
}

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(std::string_view fullName) {
    // The last "::" outside template arguments starts the simple name.
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        // For engine::List<a::B>, the separator at index 6 sets start to 8; the one inside the
        // brackets is skipped at depth 1, which leaves List<a::B>.
        if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') start = i + 2;
    }
    return std::string(fullName.substr(start));
}

Object* ResolveObject(ObjectId id) {
    return internal::ObjectTable::Instance().Resolve(id);
}

ObjectId IdOf(const Object* object) {
    return object != nullptr ? object->Id() : ObjectId{};
}

}  // namespace engine
