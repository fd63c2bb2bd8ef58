#pragma once

#include "engine/runtime/GameObject.h"
#include "game/ui/UITransition.h"

#include <optional>
#include <type_traits>

namespace Orvex::UI::Core {

// UITransitionBuilder<> is the interface a group takes to replace its main transition;
// UITransitionBuilder<T> builds transitions of type T.
template <class T = void>
class UITransitionBuilder;

template <>
class UITransitionBuilder<void> {
public:
    virtual ~UITransitionBuilder() = default;
    // Adds a new transition to `object` and returns it (owned by the object).
    virtual UITransition* AttachToObject(engine::GameObject* object) = 0;
};

// Attaches a new T, optionally copying the settings of the T already on the object, then applies
// the settings given to this builder's setters (those left unset keep the copied or default value).
template <class T>
class UITransitionBuilder : public UITransitionBuilder<void> {
    static_assert(std::is_base_of_v<UITransition, T>);

public:
    explicit UITransitionBuilder(bool copyValuesFromOldTransitionIfExists)
        : _copyValuesFromOld(copyValuesFromOldTransitionIfExists) {}

    UITransitionBuilder& SetOverrideDuration(bool value) {
        _overrideDuration = value;
        return *this;
    }
    // Seconds.
    UITransitionBuilder& SetCustomShowDuration(float value) {
        _customShowDuration = value;
        return *this;
    }
    UITransitionBuilder& SetCustomHideDuration(float value) {
        _customHideDuration = value;
        return *this;
    }
    UITransitionBuilder& SetExecuteBeforeChildTransitions(bool value) {
        _executeBeforeChild = value;
        return *this;
    }

    T* AttachToObject(engine::GameObject* object) override {
        T* old = object->GetComponent<T>();
        T* created = object->AddComponent<T>();
        if (_copyValuesFromOld && old != nullptr) CopyValuesFromOldTransition(*old, *created);
        SetValues(*created);
        return created;
    }

protected:
    virtual void CopyValuesFromOldTransition(const T& oldTransition, T& newTransition) {
        newTransition.SetTransitionData(oldTransition.Data());
    }
    virtual void SetValues(T& newTransition) {
        UITransition::TransitionData data = newTransition.Data();
        if (_overrideDuration) data.overrideDuration = *_overrideDuration;
        if (_customShowDuration) data.customShowDuration = *_customShowDuration;
        if (_customHideDuration) data.customHideDuration = *_customHideDuration;
        if (_executeBeforeChild) data.executeBeforeChildTransitions = *_executeBeforeChild;
        newTransition.SetTransitionData(data);
    }

private:
    bool _copyValuesFromOld;
    std::optional<bool> _overrideDuration;
    std::optional<bool> _executeBeforeChild;
    std::optional<float> _customShowDuration;
    std::optional<float> _customHideDuration;
};

}  // namespace Orvex::UI::Core
