/*
 * Makes the shared service object on first request, has it survive scene loads, and returns it
 * from then on.
 */
#include "game/audio/ServiceContainer.h"

namespace Quillmoss::Audio {

engine::GameObject* ServiceContainer::ContainerObject() {
    if (!container) {
        engine::GameObject* object = engine::GameObject::Create("ServiceContainer");
        engine::Object::DontDestroyOnLoad(object);
        container = object;
    }
    return container.Get();
}

}  // namespace Quillmoss::Audio
