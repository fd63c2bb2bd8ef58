#include "engine/runtime/Prefab.h"

#include "engine/runtime/Log.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!_builder) {
        Log::Error(Log::Format("Prefab '{0}' is empty; give it a builder before instantiating it.", _name));
        return nullptr;
    }
    return _builder(parent);
}

}  // namespace engine
