#pragma once

#include "engine/runtime/Hook.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Routine.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <type_traits>

namespace engine {

namespace internal {
class HookList;
class RoutineScheduler;
class World;
}  // namespace internal

class Collider2D;
class GameObject;
class Transform;

// Base of the game's behaviours. Created only through GameObject::AddComponent<T>(), which runs
// Awake at once (or when the object first becomes active in a loaded scene), then OnEnable; Start
// runs before the first Update that follows. Hooks are public so the engine can tell at compile
// time which ones a class overrides; the game never calls them directly.
class Component : public Object {
public:
    ~Component() override;

    GameObject* GetGameObject() const { return _gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const override;  // the object's name

    // A disabled component gets no Update/LateUpdate/FixedUpdate/trigger calls (OnDisable runs).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and the object is active in the hierarchy of a loaded scene.
    bool IsActiveAndEnabled() const;

    // Shortcuts to the object's own components.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component: it runs at once up to its first wait, then is
    // resumed by the frame loop. It is stopped (its frame destroyed) when this component's object is
    // deactivated or destroyed, or the component is destroyed. A disabled component's routines go on.
    // `routine` must hold a frame (not be moved-from or default).
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started; an empty or finished handle does nothing.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // True when this component's class overrides `hook` (physics skips the others for triggers).
    bool Overrides(Hook hook) const { return (_hooks & HookMask(hook)) != 0; }

    // Adds this component's readable state (texts, flags, values) to `state` for scene dumps.
    virtual void Describe(nlohmann::json& state) const;

    // The hooks class T overrides; evaluated at compile time by AddComponent.
    template <class T>
    static constexpr HookMask HooksOf();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class internal::HookList;
    friend class internal::RoutineScheduler;
    friend class internal::World;

    // The small fields first: they fill the tail of Object, which keeps every component 16 bytes
    // smaller (a large scene holds hundreds of thousands).
    HookMask _hooks = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr;  // the object's, read by every Update that moves it
    uint32_t _firstRoutine = UINT32_MAX;  // head of this component's routines in the scheduler
    uint32_t _hookEntry = UINT32_MAX;  // positions in the per-hook lists (HookSlots), while entered
};

template <class T>
constexpr HookMask Component::HooksOf() {
    HookMask mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= HookMask(Hook::Update);
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= HookMask(Hook::FixedUpdate);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= HookMask(Hook::LateUpdate);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), void (Component::*)(Collider2D*)>)
        mask |= HookMask(Hook::OnTriggerEnter2D);
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        mask |= HookMask(Hook::OnApplicationPause);
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        mask |= HookMask(Hook::OnApplicationFocus);
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
        mask |= HookMask(Hook::OnApplicationQuit);
    return mask;
}

}  // namespace engine

#include "engine/runtime/GameObject.h"

namespace engine {

inline Transform* Component::GetTransform() const {
    return _transform;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
