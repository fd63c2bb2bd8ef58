#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

namespace engine {
class Slider;
}

namespace Orvex {

// Shows the preloader's progress on the slider of its own object. Add it after the services are
// built: it follows ServiceProvider::Preloader() from its creation until it is destroyed.
class PreloaderSlider : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // Sets the slider to `progress` (0 to 1).
    void OnProgressChanged(float progress);
    // True while it follows a live preloader.
    bool Following() const { return _progressChanged.IsActive(); }

private:
    engine::Ref<engine::Slider> _slider;
    engine::Subscription _progressChanged;
};

}  // namespace Orvex
