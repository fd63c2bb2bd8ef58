#pragma once

#include "engine/runtime/Component.h"
#include "platform/VideoDecoder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Plays a local MP4 file into a named texture (engine::TextureLibrary) that a RawImage shows. The
// pictures are decoded on a worker thread and shown at the video's own times on the game's clock, so
// the video stops with the game (time scale 0). A picture that is due is waited for (up to
// kMaxWaitSeconds of wall time) rather than skipped, so what is shown at a given game time never
// depends on the machine's speed.
class VideoPlayer final : public engine::Component {
public:
    static constexpr double kMaxWaitSeconds = 2.0;

    struct SceneData {
        std::string textureName;  // the RawImage shows this texture; must not be empty
        bool isLooping = true;    // start again at the end
    };
    void SetSceneData(SceneData data);

    // The file to play from the next Prepare on.
    void SetSource(std::filesystem::path path);
    const std::filesystem::path& Source() const { return _source; }
    // Starts opening the source; playback state and the shown picture are reset.
    void Prepare();
    // The source opened as a video (waits for the opening to end, up to kMaxWaitSeconds).
    bool IsPrepared() const;
    // The source could not be played; Error() says why.
    bool Failed() const;
    std::string Error() const;
    void Play();
    void Pause();
    // Stops and forgets the source's decoder.
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsLooping() const { return _scene.isLooping; }
    const std::string& TextureName() const { return _scene.textureName; }
    // Index of the picture on show since the last start or loop, -1 before the first.
    int FrameShown() const { return _frameShown; }
    // Seconds of the video played since the last start or loop.
    double PlaybackTime() const { return _clock; }

    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& state) const override;

private:
    bool TakePending();
    bool StartAgain();
    void Show(const VideoFrame& frame);

    SceneData _scene;
    std::filesystem::path _source;
    std::unique_ptr<VideoDecoder> _decoder;
    std::optional<VideoFrame> _pending;
    bool _playing = false;
    bool _shownSinceStart = false;
    bool _warnedLate = false;
    double _clock = 0.0;
    double _lastFrameTime = 0.0;
    int _frameShown = -1;
};

}  // namespace platform
