#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Log.h"
#include "game/audio/ServiceContainer.h"

namespace Quillmoss::Audio {

// Base of a one-instance component living on the service container. `T` is the subclass itself.
// A second T removes itself (only the component) as soon as it is created.
template <class T>
class AgentObject : public engine::Component {
public:
    static void Destroy(engine::Object* obj) { Destroy(obj, 0.0f); }
    // Refuses to destroy the service container's object; anything else goes after `delay` seconds.
    static void Destroy(engine::Object* obj, float delay) {
        if (obj != nullptr && obj == ServiceContainer::ContainerObject()) {
            engine::Log::Error("It is impossible to destroy a service container!");
            return;
        }
        engine::Object::Destroy(obj, delay);
    }

    void Awake() override {
        if (agent) {
            engine::Object::Destroy(this);
            return;
        }
        agent = static_cast<T*>(this);
    }

    void OnDestroy() override {
        // The handle no longer resolves while its target is being destroyed, so compare identities.
        if (agent.Id() == Id()) agent.Reset();
    }

protected:
    static void CheckAgent() {
        if (!agent) ServiceContainer::AddComponent<T>();
    }

    inline static engine::Ref<T> agent;
};

}  // namespace Quillmoss::Audio
