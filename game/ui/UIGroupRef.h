#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace Orvex::UI::Core {

// A weak handle to a UI group held through one of its interfaces (IUIGroup, IWindow, ...): it
// resolves to null once the group's component is destroyed, so registries never call a dead group.
template <class I>
class UIGroupRef {
public:
    UIGroupRef() = default;
    explicit UIGroupRef(I* group) : _component(dynamic_cast<engine::Component*>(group)), _group(group) {}

    // The group, or null when there is none or its component is gone.
    I* Get() const { return _component ? _group : nullptr; }
    engine::Component* Component() const { return _component.Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The same component, alive or not (a destroy hook's own group no longer resolves).
    bool Is(const I* group) const {
        return group != nullptr &&
               _component.Id() == engine::IdOf(dynamic_cast<const engine::Component*>(group));
    }
    bool IsNone() const { return _component.Id().IsNone(); }

private:
    engine::Ref<engine::Component> _component;
    I* _group = nullptr;
};

}  // namespace Orvex::UI::Core
