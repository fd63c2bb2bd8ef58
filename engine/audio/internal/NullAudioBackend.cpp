#include "engine/audio/internal/NullAudioBackend.h"

#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine::internal {

int NullAudioBackend::SampleRate() const {
    return _mixer.OutputRate();
}

void NullAudioBackend::Advance(double seconds) {
    if (!(seconds > 0)) return;
    _pendingFrames += seconds * _mixer.OutputRate();
    // The tolerance keeps steps such as 1/60 s at 48 kHz at exactly 800 frames despite rounding.
    double whole = std::floor(_pendingFrames + 1e-6);
    _pendingFrames -= whole;
    _mixer.Advance(static_cast<int64_t>(whole));
}

}  // namespace engine::internal
