/*
 * Runs a worker thread that decodes a video and hands RGBA pictures to the owner through a queue.
 * The worker opens the file, publishes the stream's details with the Ready state, then reads a
 * packet at a time while the queue has room, sleeping when it is full or the file has ended. The
 * owner takes pictures, or sets a flag for a rewind or stop that the worker acts on between
 * packets. _mutex guards the queue, state, details and flags, and _changed signals both ways; the
 * opened FFmpeg objects are touched by the worker alone and need no lock.
 */
#include "platform/VideoDecoder.h"

#include "platform/FfmpegLibrary.h"

#include <chrono>
#include <utility>

namespace platform {
namespace {

// Valid once FfmpegLibrary::Get() has answered (the worker checks before it decodes).
const FfmpegLibrary& Av() {
    return *FfmpegLibrary::Get();
}

std::string Describe(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(error, text, sizeof text);
    return text;
}

// FFmpeg writes its own complaints to standard error; the decoder reports failures itself.
void QuietenLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (const FfmpegLibrary* av = FfmpegLibrary::Get()) av->av_log_set_level(AV_LOG_QUIET);
    });
}

}  // namespace

// The worker's FFmpeg objects, freed in reverse order of creation.
struct VideoDecoder::Codec {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    SwsContext* scaler = nullptr;
    // Goes through Av(), so a Codec may be built only after Run has found the library.
    AVFrame* frame = Av().av_frame_alloc();
    AVPacket* packet = Av().av_packet_alloc();
    int stream = -1;
    int nextIndex = 0;

    // The free functions accept null, so this also cleans up after an Open that stopped halfway.
    ~Codec() {
        Av().av_packet_free(&packet);
        Av().av_frame_free(&frame);
        Av().sws_freeContext(scaler);
        Av().avcodec_free_context(&context);
        Av().avformat_close_input(&format);
    }
    AVStream* Stream() const { return format->streams[stream]; }
};

VideoDecoder::VideoDecoder(std::filesystem::path path) : _path(std::move(path)) {
    QuietenLibraryLog();
    _worker = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock so the worker cannot miss it between testing its wait condition and
        // going to sleep; the join then lasts until the step in hand is done.
        _stopAsked = true;
    }
    _changed.notify_all();
    _worker.join();
}

VideoDecoder::State VideoDecoder::CurrentState() const {
    std::lock_guard lock(_mutex);
    return _state;
}

VideoDecoder::State VideoDecoder::AwaitOpened(double seconds) const {
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return _state != State::Opening; });
    return _state;
}

VideoInfo VideoDecoder::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

std::string VideoDecoder::Error() const {
    std::lock_guard lock(_mutex);
    return _error;
}

bool VideoDecoder::TryTake(VideoFrame& frame) {
    return Take(frame, 0.0);
}

bool VideoDecoder::Take(VideoFrame& frame, double seconds) {
    std::unique_lock lock(_mutex);
    // Pictures still queued are given out even after the end of the file; false means a timeout,
    // the end or a failure.
    _changed.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return !_queue.empty() || _endOfFile || _state == State::Failed; });
    if (_queue.empty()) return false;
    frame = std::move(_queue.front());
    _queue.pop_front();
    lock.unlock();
    // The worker may be asleep on a full queue and now has room.
    _changed.notify_all();
    return true;
}

bool VideoDecoder::Ended() const {
    std::lock_guard lock(_mutex);
    return _endOfFile && _queue.empty();
}

void VideoDecoder::Rewind() {
    {
        std::lock_guard lock(_mutex);
        // Only leaves a request: the seek is the worker's. While the flag is set, Push drops
        // pictures, so none from the old position lands in the emptied queue.
        _rewindAsked = true;
        _queue.clear();
        _endOfFile = false;
    }
    _changed.notify_all();
}

void VideoDecoder::Run() {
    if (FfmpegLibrary::Get() == nullptr) {
        Fail("cannot load FFmpeg to decode it: " + FfmpegLibrary::Problem());
        return;
    }
    Codec codec;
    if (!Open(codec)) return;
    for (;;) {
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] {
                // The length is tested between packets, so a packet that yields several pictures
                // can take the queue past kQueueLength.
                return _stopAsked || _rewindAsked || (_queue.size() < kQueueLength && !_endOfFile);
            });
            if (_stopAsked) return;
            if (_rewindAsked) {
                _rewindAsked = false;
                lock.unlock();
                const AVStream* stream = codec.Stream();
                Av().av_seek_frame(codec.format, codec.stream,
                                   stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time,
                                   AVSEEK_FLAG_BACKWARD);
                // Drops pictures held from the old position and ends the draining that
                // DecodePacket starts at the end of the file; without it the decoder would take no
                // more packets.
                Av().avcodec_flush_buffers(codec.context);
                codec.nextIndex = 0;
                continue;
            }
        }
        if (!DecodePacket(codec)) {
            std::lock_guard lock(_mutex);
            _endOfFile = true;
            _changed.notify_all();
        }
    }
}

bool VideoDecoder::Open(Codec& codec) {
    AVDictionary* options = nullptr;
    Av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened =
        Av().avformat_open_input(&codec.format, _path.c_str(), Av().av_find_input_format("mp4"), &options);
    Av().av_dict_free(&options);
    if (opened < 0) {
        Fail("cannot open it as an MP4 file: " + Describe(opened));
        return false;
    }
    if (const int found = Av().avformat_find_stream_info(codec.format, nullptr); found < 0) {
        Fail("cannot read its streams: " + Describe(found));
        return false;
    }
    const AVCodec* decoder = nullptr;
    codec.stream = Av().av_find_best_stream(codec.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (codec.stream < 0 || decoder == nullptr) {
        Fail("it holds no video stream that can be decoded");
        return false;
    }
    const AVCodecParameters* parameters = codec.Stream()->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide ||
        parameters->height > kMaxSide) {
        Fail("its pictures are not between 1 and 2048 pixels on a side");
        return false;
    }
    codec.context = Av().avcodec_alloc_context3(decoder);
    Av().avcodec_parameters_to_context(codec.context, parameters);
    codec.context->thread_count = 1;
    if (const int ready = Av().avcodec_open2(codec.context, decoder, nullptr); ready < 0) {
        Fail("cannot start its decoder: " + Describe(ready));
        return false;
    }
    // Details and state change under one lock, so whoever sees Ready sees the details too. The
    // lock is taken only here because Fail locks the same mutex.
    std::lock_guard lock(_mutex);
    _info.width = parameters->width;
    _info.height = parameters->height;
    _info.frameRate = av_q2d(Av().av_guess_frame_rate(codec.format, codec.Stream(), nullptr));
    // The container counts in units of AV_TIME_BASE: 2,500,000 is 2.5 seconds.
    _info.duration = codec.format->duration == AV_NOPTS_VALUE
                         ? 0.0
                         : static_cast<double>(codec.format->duration) / AV_TIME_BASE;
    _state = State::Ready;
    _changed.notify_all();
    return true;
}

// Reads one packet and queues what it decodes to; false once the file has no more pictures.
bool VideoDecoder::DecodePacket(Codec& codec) {
    const bool endOfFile = Av().av_read_frame(codec.format, codec.packet) < 0;
    if (endOfFile) {
        // A null packet makes the decoder give up the pictures it held back for reordering, which
        // the loop below collects.
        Av().avcodec_send_packet(codec.context, nullptr);
    } else if (codec.packet->stream_index == codec.stream) {
        Av().avcodec_send_packet(codec.context, codec.packet);
    }
    Av().av_packet_unref(codec.packet);
    while (Av().avcodec_receive_frame(codec.context, codec.frame) == 0) {
        const AVFrame* frame = codec.frame;
        // The size is tested again here because the stream may carry pictures that differ from
        // what the container announced.
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) {
            Av().av_frame_unref(codec.frame);
            continue;
        }
        // Reuses the scaler while size and format stay the same. Source and target sizes are
        // equal, so only the pixel format changes.
        codec.scaler = Av().sws_getCachedContext(
            codec.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
            frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (codec.scaler == nullptr) {
            Av().av_frame_unref(codec.frame);
            continue;
        }
        auto image = std::make_shared<engine::Image>(frame->width, frame->height);
        uint8_t* target[] = {reinterpret_cast<uint8_t*>(image->Pixels().data())};
        const int pitch[] = {image->Pitch()};
        Av().sws_scale(codec.scaler, frame->data, frame->linesize, 0, frame->height, target, pitch);

        const AVStream* stream = codec.Stream();
        const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        const int index = codec.nextIndex++;
        const double rate =
            av_q2d(Av().av_guess_frame_rate(codec.format, const_cast<AVStream*>(stream), nullptr));
        // With a time base of 1/12800 and a start of 1024, timestamp 2048 gives 1024 / 12800 =
        // 0.08 seconds. Without a timestamp the index serves: picture 3 at 30 a second is 0.1
        // seconds.
        const double time =
            frame->best_effort_timestamp != AV_NOPTS_VALUE
                ? static_cast<double>(frame->best_effort_timestamp - start) * av_q2d(stream->time_base)
                : (rate > 0.0 ? index / rate : 0.0);
        // Resets the frame's fields, so the time must have been worked out before.
        Av().av_frame_unref(codec.frame);
        Push({index, time, std::move(image)});
    }
    return !endOfFile;
}

void VideoDecoder::Push(VideoFrame frame) {
    {
        std::lock_guard lock(_mutex);
        if (_rewindAsked || _stopAsked) return;
        _queue.push_back(std::move(frame));
    }
    _changed.notify_all();
}

void VideoDecoder::Fail(std::string error) {
    {
        std::lock_guard lock(_mutex);
        _state = State::Failed;
        _error = std::move(error);
    }
    _changed.notify_all();
}

}  // namespace platform
