/*
 * Fills the FfmpegLibrary function table by opening four FFmpeg shared libraries and looking up
 * each function by name. The library file names carry the major versions of the headers compiled
 * in, so the types and signatures callers use match the code that gets loaded.
 */
#include "platform/FfmpegLibrary.h"

// AV_STRINGIFY expands the version macro before quoting it, and the adjacent literals join: a
// major of 60 for avcodec gives "libavcodec.so.60".
#define ZENTRIK_LIBRARY_NAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

namespace platform {

void FfmpegLibrary::Bind(engine::LibraryBinder& binder, FfmpegLibrary& f) {
    void* util = binder.Open(ZENTRIK_LIBRARY_NAME("avutil", LIBAVUTIL_VERSION_MAJOR));
    void* codec = binder.Open(ZENTRIK_LIBRARY_NAME("avcodec", LIBAVCODEC_VERSION_MAJOR));
    void* format = binder.Open(ZENTRIK_LIBRARY_NAME("avformat", LIBAVFORMAT_VERSION_MAJOR));
    void* scale = binder.Open(ZENTRIK_LIBRARY_NAME("swscale", LIBSWSCALE_VERSION_MAJOR));
    // The quoted name and the member must be the same function. The compiler cannot compare them,
    // and a mismatched pair would call one function through another's signature.
    binder.Bind(util, "av_dict_free", f.av_dict_free);
    binder.Bind(util, "av_dict_set", f.av_dict_set);
    binder.Bind(util, "av_frame_alloc", f.av_frame_alloc);
    binder.Bind(util, "av_frame_free", f.av_frame_free);
    binder.Bind(util, "av_frame_unref", f.av_frame_unref);
    binder.Bind(util, "av_log_set_level", f.av_log_set_level);
    binder.Bind(util, "av_strerror", f.av_strerror);
    // The packet functions share the av_ prefix with libavutil but are exported by libavcodec, so
    // they need the codec handle.
    binder.Bind(codec, "av_packet_alloc", f.av_packet_alloc);
    binder.Bind(codec, "av_packet_free", f.av_packet_free);
    binder.Bind(codec, "av_packet_unref", f.av_packet_unref);
    binder.Bind(codec, "avcodec_alloc_context3", f.avcodec_alloc_context3);
    binder.Bind(codec, "avcodec_flush_buffers", f.avcodec_flush_buffers);
    binder.Bind(codec, "avcodec_free_context", f.avcodec_free_context);
    binder.Bind(codec, "avcodec_open2", f.avcodec_open2);
    binder.Bind(codec, "avcodec_parameters_to_context", f.avcodec_parameters_to_context);
    binder.Bind(codec, "avcodec_receive_frame", f.avcodec_receive_frame);
    binder.Bind(codec, "avcodec_send_packet", f.avcodec_send_packet);
    // Likewise, these av_ functions belong to libavformat.
    binder.Bind(format, "av_find_best_stream", f.av_find_best_stream);
    binder.Bind(format, "av_find_input_format", f.av_find_input_format);
    binder.Bind(format, "av_guess_frame_rate", f.av_guess_frame_rate);
    binder.Bind(format, "av_read_frame", f.av_read_frame);
    binder.Bind(format, "av_seek_frame", f.av_seek_frame);
    binder.Bind(format, "avformat_close_input", f.avformat_close_input);
    binder.Bind(format, "avformat_find_stream_info", f.avformat_find_stream_info);
    binder.Bind(format, "avformat_open_input", f.avformat_open_input);
    binder.Bind(scale, "sws_freeContext", f.sws_freeContext);
    binder.Bind(scale, "sws_getCachedContext", f.sws_getCachedContext);
    binder.Bind(scale, "sws_scale", f.sws_scale);
}

}  // namespace platform
