#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// One decoded picture of a video.
struct VideoFrame {
    int index = 0;                               // 0 for the first picture after the start or a rewind
    double time = 0.0;                           // seconds from the video's start at which it is shown
    std::shared_ptr<const engine::Image> image;  // RGBA, the video's own size
};

// What the container says about the video stream.
struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;  // pictures per second (the stream's own, or its best guess)
    double duration = 0.0;   // seconds, 0 when the container does not say
};

// Decodes an MP4 file (FFmpeg's libavformat and libavcodec) on a worker thread of its own into a
// small queue of RGBA pictures. Only local files are read, with the MP4 demuxer alone, so a file
// cannot make the decoder open another file or an address. A file that is not a video, or a video
// larger than kMaxSide on a side, fails. All members are for the owning thread; the worker only
// talks through the queue.
class VideoDecoder {
public:
    enum class State { Opening, Ready, Failed };
    static constexpr int kMaxSide = 2048;
    static constexpr std::size_t kQueueLength = 4;

    // Starts opening `path` at once on the worker.
    explicit VideoDecoder(std::filesystem::path path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    State CurrentState() const;
    // Waits up to `seconds` of wall time for the opening to end, and gives the state then.
    State AwaitOpened(double seconds) const;
    // Valid once Ready.
    VideoInfo Info() const;
    // Why it failed; empty unless Failed.
    std::string Error() const;

    // The oldest decoded picture, taken off the queue; false when none is decoded yet.
    bool TryTake(VideoFrame& frame);
    // As TryTake, but waits up to `seconds` of wall time for the worker.
    bool Take(VideoFrame& frame, double seconds);
    // Every picture has been taken and the file has no more.
    bool Ended() const;
    // Back to the first picture: the queue is emptied and indices start from 0 again.
    void Rewind();

private:
    struct Codec;
    void Run();
    bool Open(Codec& codec);
    bool DecodePacket(Codec& codec);
    void Push(VideoFrame frame);
    void Fail(std::string error);

    std::filesystem::path _path;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::deque<VideoFrame> _queue;
    State _state = State::Opening;
    VideoInfo _info;
    std::string _error;
    bool _endOfFile = false;
    bool _rewindAsked = false;
    bool _stopAsked = false;
    std::thread _worker;
};

}  // namespace platform
