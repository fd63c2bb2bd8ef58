/*
 * Lists a scene's objects in two ways: by walking the transform tree from the roots, or by
 * scanning the owning list. Both return new vectors of raw pointers that own nothing.
 */
#include "engine/runtime/Scene.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/World.h"

namespace engine {
namespace {

// Pre-order: A with children B and C, where B has child D, gives A, B, D, C.
void AddTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children()) AddTree(child->GetGameObject(), out);
}

}  // namespace

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Defined here because unique_ptr needs the complete GameObject to delete it.
Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(std::string name) {
    return internal::World::CreateObject(std::move(name), this, nullptr);
}

std::vector<GameObject*> Scene::RootObjects() const {
    return _roots;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(_objects.size());
    for (GameObject* root : _roots) AddTree(root, all);
    return all;
}

std::vector<GameObject*> Scene::ObjectsInCreationOrder() const {
    std::vector<GameObject*> all;
    all.reserve(_objects.size());
    for (const auto& object : _objects) {
        if (object != nullptr) all.push_back(object.get());
    }
    return all;
}

}  // namespace engine
