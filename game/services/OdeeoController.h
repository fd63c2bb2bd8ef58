#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

class OdeeoController : public engine::Component {
public:
    void ShowAd();
};

}  // namespace Orvex
