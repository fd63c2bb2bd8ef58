#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/ui/IUIGroup.h"
#include "game/ui/UITransition.h"

#include <vector>

namespace engine {
class Canvas;
}

namespace Orvex::UI::Core {

// The show and hide sequence every UI group shares; UIGroup<TProps> adds the typed properties.
// Concrete groups customise the sequence through the hooks, in the order they run:
//   OnInitialize at the end of Initialize; SetProperties when data arrives; BeforeShow once the
//   group is switched on, before its transitions start; AfterShow when every show transition has
//   finished; BeforeHide before the hide transitions start; AfterHide, then Reset, once the last
//   hide transition has finished and the group is switched off.
// A group whose transitions are all missing or disabled finishes a show or hide at once; its
// GroupHidden still follows, in the frame's tween phase, never from inside Hide.
class UIGroupBase : public engine::Component, public virtual IUIGroup {
public:
    // Scene data.
    struct GroupData {
        // Switched on and off with the group; when left out the group's own object is activated
        // and deactivated instead.
        engine::Canvas* canvas = nullptr;
        float showTransitionDuration = 0.0f;  // seconds, handed to every transition
        float hideTransitionDuration = 0.0f;  // seconds
    };
    void SetGroupData(const GroupData& data) { _group = data; }

    engine::Event<>& GroupHidden() final { return _groupHidden; }
    bool Visible() const final { return _visible; }
    bool Initialized() const final { return _initialized; }
    bool TransitionsActive() const final { return _numOfActiveTransitions > 0; }
    bool Show(UIGroupPropertiesPtr props = nullptr) final;
    bool Hide() final;
    void Initialize(bool visibleOnStart = false) final;
    void UpdateProperties(const IUIGroupProperties* props) final;
    void SetOrUpdateMainTransition(UITransitionBuilder<void>& transitionBuilder) final;

    // Runs after every completed hide; puts the group back in the state a show starts from.
    virtual void Reset() = 0;

    // The live transitions collected at initialisation, in depth-first order; a replaced main
    // transition is listed in place of the old one.
    std::vector<UITransition*> Transitions() const;
    UITransition* MainTransition() const { return _mainTransition.Get(); }

    void Describe(nlohmann::json& state) const override;

protected:
    virtual void OnInitialize(bool visibleOnStart) { (void)visibleOnStart; }
    virtual void BeforeHide() {}
    virtual void AfterHide() {}
    virtual void BeforeShow() {}
    virtual void AfterShow() {}
    // Hands `props` to the typed SetProperties; false when it is not of the group's class.
    virtual bool AcceptProperties(const IUIGroupProperties& props) = 0;
    // Full name of the group's properties class, for messages.
    virtual std::string PropertiesTypeName() const = 0;

private:
    void SwitchOn(bool on);
    void AbortTransitions();
    void OnShowTransitionFinished();
    void OnHideTransitionFinished();
    void AfterHideStep();
    // Counts one finished transition; true when it was the last one.
    bool CountFinished();
    void RefuseProperties() const;

    GroupData _group;
    engine::Event<> _groupHidden;
    bool _visibleOnStart = false;
    bool _initialized = false;
    bool _visible = false;
    int32_t _numOfActiveTransitions = 0;
    engine::Ref<UITransition> _mainTransition;
    std::vector<engine::Ref<UITransition>> _uiTransitions;
    engine::Tween _pendingGroupHidden;  // the raise after a hide that had nothing to animate
};

}  // namespace Orvex::UI::Core
