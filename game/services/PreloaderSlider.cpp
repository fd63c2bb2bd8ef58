#include "game/services/PreloaderSlider.h"

#include "engine/widgets/Slider.h"
#include "game/services/Preloader.h"
#include "game/services/ServiceProvider.h"

namespace Orvex {

void PreloaderSlider::Awake() {
    _slider = GetComponent<engine::Slider>();
    Preloader* preloader = ServiceProvider::Preloader();
    if (preloader == nullptr) return;
    _progressChanged = preloader->ProgressChanged.Scoped(this, &PreloaderSlider::OnProgressChanged);
    // The boot's first steps run as the services are created, before the loading screen exists.
    OnProgressChanged(preloader->Progress());
}

void PreloaderSlider::OnDestroy() {
    // A preloader already gone has taken the subscription with it; Reset then does nothing.
    _progressChanged.Reset();
}

void PreloaderSlider::OnProgressChanged(float progress) {
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(progress);
}

}  // namespace Orvex
