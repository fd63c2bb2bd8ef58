#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

class DailyBonus : public engine::Component {
public:
    void Init();
};

}  // namespace Zentrik
