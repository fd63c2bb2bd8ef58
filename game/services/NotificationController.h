#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

class NotificationController : public engine::Component {
public:
    void Init();
};

}  // namespace Orvex
