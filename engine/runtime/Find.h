#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"

#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    // Whether a component is a T depends on its class alone, so each class is cast once: a large
    // scene holds hundreds of thousands of components of a few dozen classes.
    std::vector<std::pair<const std::type_info*, bool>> isT;
    auto castable = [&isT](Component* component) {
        const std::type_info* type = &typeid(*component);
        for (const auto& [known, answer] : isT) {
            if (known == type) return answer;
        }
        const bool answer = dynamic_cast<T*>(component) != nullptr;
        isT.emplace_back(type, answer);
        return answer;
    };
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (GameObject* object : scene->ObjectsInCreationOrder()) {
            if (object->IsDestroyed() || (!includeInactive && !object->ActiveInHierarchy())) continue;
            if constexpr (std::is_same_v<T, GameObject>) {
                found.push_back(object);
            } else {
                for (const auto& component : object->Components()) {
                    if (component->IsDestroyed() || !castable(component.get())) continue;
                    found.push_back(dynamic_cast<T*>(component.get()));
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
