/*
 * Shows a decoder's pictures in a named texture at the times they carry, measured on a clock that
 * advances by the game's delta time. Prepare creates the decoder, Play checks that it opened, and
 * each Update then publishes the pictures that have come due, keeping the first one that is still
 * early in _pending. Stop puts the playback state back to its start but keeps the source and the
 * scene data, so Prepare can follow it.
 */
#include "platform/VideoPlayer.h"

#include "engine/render/TextureLibrary.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

using engine::Log;

void VideoPlayer::SetSceneData(SceneData data) {
    _scene = std::move(data);
    ENGINE_ASSERT(!_scene.textureName.empty());
}

void VideoPlayer::SetSource(std::filesystem::path path) {
    _source = std::move(path);
}

void VideoPlayer::Prepare() {
    Stop();
    _decoder = std::make_unique<VideoDecoder>(_source);
}

bool VideoPlayer::IsPrepared() const {
    return _decoder && _decoder->AwaitOpened(kMaxWaitSeconds) == VideoDecoder::State::Ready;
}

bool VideoPlayer::Failed() const {
    return _decoder && _decoder->AwaitOpened(kMaxWaitSeconds) == VideoDecoder::State::Failed;
}

std::string VideoPlayer::Error() const {
    return _decoder ? _decoder->Error() : "no source was prepared";
}

void VideoPlayer::Play() {
    if (!IsPrepared()) {
        Log::Error(Log::Format("Cannot play the video {0}: {1}", _source.filename().string(), Error()), this);
        return;
    }
    _playing = true;
}

void VideoPlayer::Pause() {
    _playing = false;
}

void VideoPlayer::Stop() {
    _playing = false;
    _decoder.reset();
    _pending.reset();
    _clock = 0.0;
    _lastFrameTime = 0.0;
    _frameShown = -1;
    _shownSinceStart = false;
    _warnedLate = false;
}

void VideoPlayer::Update() {
    if (!_playing || !_decoder) return;
    _clock += engine::Time::DeltaTime();
    // One step can cover several pictures: at 0.04 s apart, a step of 0.1 s shows two or three in
    // turn and the last one stays in the texture.
    for (;;) {
        if (!_pending && !TakePending()) return;
        if (_pending->time > _clock) return;
        Show(*_pending);
        _pending.reset();
    }
}

// The next picture into _pending; false when there is none to wait for this frame.
bool VideoPlayer::TakePending() {
    VideoFrame frame;
    while (!_decoder->Take(frame, kMaxWaitSeconds)) {
        // A failed Take is either the end of the video or a wait that ran out; only the end may
        // lead to a rewind.
        if (!_decoder->Ended()) {
            if (!_warnedLate)
                Log::Warning(Log::Format("The video {0} decodes too slowly; its pictures come late",
                                         _source.filename().string()),
                             this);
            _warnedLate = true;
            return false;
        }
        if (!StartAgain()) return false;
    }
    _pending = std::move(frame);
    return true;
}

// At the end: loops (keeping the time already past the end) or stops.
bool VideoPlayer::StartAgain() {
    const double rate = _decoder->Info().frameRate;
    // The last picture's time is when it starts, so its own duration is added: 9.96 s at 25
    // pictures a second gives 10.0 s.
    const double length = _lastFrameTime + (rate > 0.0 ? 1.0 / rate : 0.0);
    // A run that showed nothing must not loop, or TakePending would rewind an empty video forever.
    if (!_scene.isLooping || !_shownSinceStart || length <= 0.0) {
        _playing = false;
        return false;
    }
    _clock -= length;  // may dip below 0 until the first picture of the new run is due
    _lastFrameTime = 0.0;
    _shownSinceStart = false;
    _decoder->Rewind();
    return true;
}

void VideoPlayer::Show(const VideoFrame& frame) {
    engine::TextureLibrary::Set(_scene.textureName, frame.image);
    _frameShown = frame.index;
    _lastFrameTime = frame.time;
    _shownSinceStart = true;
}

void VideoPlayer::OnDestroy() {
    Stop();
}

void VideoPlayer::Describe(nlohmann::json& state) const {
    state["source"] = _source.filename().string();
    state["playing"] = _playing;
    state["looping"] = _scene.isLooping;
    state["frame"] = _frameShown;
}

}  // namespace platform
