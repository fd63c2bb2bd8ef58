#pragma once

#include "game/ui/IHUDUIGroup.h"
#include "game/ui/UIGroupRef.h"

#include <typeinfo>
#include <vector>

namespace Orvex::UI::Core {

// A screen of the head-up display: a fixed list of HUD groups shown and hidden together by the
// HUD screen manager. HUDScreenBase<> is the plain base; HUDScreenBase<T1[, T2[, T3]]> adds an
// UpdateProperties that routes each argument to the screen's group of that properties class.
template <class... TProps>
class HUDScreenBase;

template <>
class HUDScreenBase<> {
public:
    explicit HUDScreenBase(const std::vector<IHUDUIGroup*>& uiGroups) {
        for (IHUDUIGroup* group : uiGroups) _uiGroups.emplace_back(group);
    }
    virtual ~HUDScreenBase() = default;

    // The screen's groups that are still alive, in list order.
    std::vector<IHUDUIGroup*> UIGroups() const {
        std::vector<IHUDUIGroup*> live;
        for (const UIGroupRef<IHUDUIGroup>& group : _uiGroups) {
            if (IHUDUIGroup* alive = group.Get()) live.push_back(alive);
        }
        return live;
    }
    bool Contains(const IHUDUIGroup* group) const {
        for (const UIGroupRef<IHUDUIGroup>& own : _uiGroups) {
            if (own.Is(group)) return true;
        }
        return false;
    }
    // True when every group is destroyed (or the list is empty).
    bool AllGroupsRemoved() const { return UIGroups().empty(); }

protected:
    // Hands `props` to the first group whose properties class is T; nothing when none is.
    template <class T>
    void UpdateProperties(const T& props) {
        for (IHUDUIGroup* group : UIGroups()) {
            if (group->GetPropertiesType() != typeid(T)) continue;
            group->UpdateProperties(&props);
            return;
        }
    }

private:
    std::vector<UIGroupRef<IHUDUIGroup>> _uiGroups;
};

template <class... TProps>
class HUDScreenBase : public HUDScreenBase<> {
public:
    using HUDScreenBase<>::HUDScreenBase;

    // Routes each properties object in argument order.
    void UpdateProperties(const TProps&... props) { (HUDScreenBase<>::UpdateProperties<TProps>(props), ...); }
};

}  // namespace Orvex::UI::Core
