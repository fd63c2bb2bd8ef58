#pragma once

#include "engine/runtime/Object.h"
#include "game/ui/UIGroupBase.h"

#include <typeindex>

namespace Orvex::UI::Core {

// Abstract base of every UI group; `TUIGroupProps` is the class of the data the group is shown
// with. Subclasses implement Reset and may override the hooks of UIGroupBase and SetProperties.
template <class TUIGroupProps>
class UIGroup : public UIGroupBase {
    static_assert(std::is_base_of_v<IUIGroupProperties, TUIGroupProps>);

public:
    std::type_index GetPropertiesType() const final { return typeid(TUIGroupProps); }

protected:
    // Data handed to Show or UpdateProperties.
    virtual void SetProperties(const TUIGroupProps& props) { (void)props; }

private:
    bool AcceptProperties(const IUIGroupProperties& props) final {
        const auto* typed = dynamic_cast<const TUIGroupProps*>(&props);
        if (typed == nullptr) return false;
        SetProperties(*typed);
        return true;
    }
    std::string PropertiesTypeName() const final { return engine::TypeName<TUIGroupProps>(); }
};

}  // namespace Orvex::UI::Core
