/*
 * Runs a stored builder on request; a default Prefab has no shared block, so both accessors check
 * before reaching into it.
 */
#include "engine/runtime/Prefab.h"

#include "engine/runtime/Log.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder)
    : _shared(std::make_shared<const Shared>(Shared{std::move(name), std::move(builder)})) {}

const std::string& Prefab::Name() const {
    // Static, so the returned reference stays valid when there is no block to refer to.
    static const std::string none;
    return _shared != nullptr ? _shared->name : none;
}

GameObject* Prefab::Instantiate(Transform* parent) const {
    if (!*this) {
        Log::Error(Log::Format("Prefab '{0}' is empty; give it a builder before instantiating it.", Name()));
        return nullptr;
    }
    return _shared->builder(parent);
}

}  // namespace engine
