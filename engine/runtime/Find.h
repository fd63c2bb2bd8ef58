#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

#include <type_traits>
#include <vector>

namespace engine {

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* object : scene->ObjectsInCreationOrder()) {
            if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            if constexpr (std::is_same_v<T, GameObject>) {
                found.push_back(object);
            } else {
                for (const auto& component : object->Components()) {
                    auto* typed = dynamic_cast<T*>(component.get());
                    if (typed != nullptr && !component->IsDestroyed()) found.push_back(typed);
                }
            }
        }
    }
    return found;
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

// The same searches for code outside components: engine::FindObjectsOfType<T>().
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Object::FindObjectsOfType<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Object::FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
