#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

#include <type_traits>
#include <vector>

namespace engine {

// Every T in the loaded scenes (scene by scene in load order, objects in creation order). Components
// of inactive objects, and inactive objects, only with `includeInactive`; disabled components are
// included. Objects being destroyed are left out. Slow: a walk over every object.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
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

// The first of FindObjectsOfType<T>(includeInactive), or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

}  // namespace engine
