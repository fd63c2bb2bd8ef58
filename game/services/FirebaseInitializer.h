#pragma once

#include "game/services/BaseFirebaseInitializer.h"

namespace Orvex {

// Asks the app back-end SDK whether its dependencies are available on the device.
class FirebaseInitializer : public BaseFirebaseInitializer {
public:
    void Init() override;
};

}  // namespace Orvex
