/*
 * Checks and stores a clip's samples, fixing the frame count from which its length in seconds
 * follows.
 */
#include "engine/audio/AudioClip.h"

#include "engine/runtime/Assert.h"

#include <utility>

namespace engine {
namespace {

int CheckedChannels(int channels) {
    ENGINE_ASSERT((channels == 1 || channels == 2) && "clips are mono or stereo");
    return channels == 2 ? 2 : 1;
}

}  // namespace

// Initialisers run in member order: `_frames` needs `_channels` set and must read the size before
// `samples` is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(CheckedChannels(channels)),
      _frames(static_cast<int64_t>(samples.size()) / _channels),
      _samples(std::move(samples)) {
    ENGINE_ASSERT(sampleRate > 0 && "a clip needs a positive sample rate");
    // Five stereo samples make two frames, so the fifth is dropped.
    _samples.resize(static_cast<size_t>(_frames * _channels));
}

double AudioClip::Length() const {
    return static_cast<double>(_frames) / _sampleRate;
}

}  // namespace engine
