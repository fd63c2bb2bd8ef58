#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Find.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"

#include <mutex>

namespace Orvex {

// Base of a component of which at most one may be live at a time. `T` is the subclass itself.
// The first T to run its creation step (Awake) registers itself; any later T is destroyed together
// with its object. Subclasses that override Awake take over the creation step entirely.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // The registered instance; when none, searches the loaded scenes (logging when it finds none or
    // several). Never creates one; may return null.
    static T* Instance();
    // True when an instance is registered and alive. Never searches and never logs.
    static bool HasInstance() { return _instance.Get() != nullptr; }
    // The registered instance, adopting one found in the scenes, or a new object named after T.
    static T* CreateInstance(bool dontDestroyOnLoad = false);

    // Scene data: keep the registered instance's object across scene loads.
    void SetDontDestroyOnLoad(bool keep) { _dontDestroyOnLoad = keep; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    MonoSingleton() = default;
    // Runs once, on the registered instance, at the end of its creation step.
    virtual void Init() {}

private:
    // Registers the first of `found` and logs the search's outcome; the caller holds the lock.
    static void AdoptFirst(const std::vector<T*>& found, bool fromCreate);
    static std::string FullName() { return engine::TypeName<T>(); }

    inline static engine::Ref<T> _instance;
    inline static std::recursive_mutex lockObject;
    bool _dontDestroyOnLoad = false;
};

template <class T>
T* MonoSingleton<T>::Instance() {
    if (T* registered = _instance.Get()) return registered;
    std::lock_guard lock(lockObject);
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (found.empty()) {
        engine::Log::Error(engine::Log::Format(
            "[MonoSingleton] You are trying to get not created instance of {0}", FullName()));
    } else {
        AdoptFirst(found, false);
    }
    return _instance.Get();
}

template <class T>
T* MonoSingleton<T>::CreateInstance(bool dontDestroyOnLoad) {
    if (T* registered = _instance.Get()) return registered;
    std::lock_guard lock(lockObject);
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (!found.empty()) {
        AdoptFirst(found, true);
        return _instance.Get();
    }
    engine::GameObject* object = engine::GameObject::Create(engine::SimpleTypeName(FullName()));
    object->AddComponent<T>();
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(object);
    return _instance.Get();
}

template <class T>
void MonoSingleton<T>::AdoptFirst(const std::vector<T*>& found, bool fromCreate) {
    _instance = found.front();
    if (fromCreate) {
        engine::Log::Error(
            engine::Log::Format("[MonoSingleton]: You trying to create instance of {0}, but it is already existing!",
                                FullName()),
            found.front()->GetGameObject());
    }
    if (found.size() > 1) {
        const char* prefix = fromCreate ? "[MonoSingleton]:" : "[MonoSingleton]";
        engine::Log::Error(engine::Log::Format("{0} Something went really wrong - there should never be more than 1 {1}!",
                                               prefix, FullName()));
    }
}

template <class T>
void MonoSingleton<T>::Awake() {
    if (!_instance) {
        _instance = dynamic_cast<T*>(this);
        if (!_instance) return;
    } else if (_instance.Get() != static_cast<engine::Component*>(this)) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    if (_dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(GetGameObject());
    Init();
}

template <class T>
void MonoSingleton<T>::OnDestroy() {
    // By now the handle no longer resolves, so compare identities.
    if (_instance.Id() == Id()) _instance.Reset();
}

template <class T>
void MonoSingleton<T>::OnApplicationQuit() {
    _instance.Reset();
}

}  // namespace Orvex
