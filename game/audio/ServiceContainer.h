#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace Quillmoss::Audio {

// The audio library's one scene object, "ServiceContainer", kept across scene loads and created on
// first need. Its components are the library's services.
class ServiceContainer {
public:
    // Ensures the container exists, then returns it.
    static engine::GameObject* ContainerObject();
    // Ensures the container exists and adds a new T to it.
    template <class T>
    static T* AddComponent() {
        return ContainerObject()->AddComponent<T>();
    }

private:
    inline static engine::Ref<engine::GameObject> container;
};

}  // namespace Quillmoss::Audio
