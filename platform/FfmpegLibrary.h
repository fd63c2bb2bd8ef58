/*
 * Declares a table of FFmpeg function pointers, each member named as its function so calls through
 * the table read like direct ones. The FFmpeg headers supply only declarations and version numbers
 * here: decltype does not evaluate its operand, so no member makes the program link against
 * FFmpeg. The pointers start null and are filled by Bind.
 */
#pragma once

#include "engine/runtime/LibraryBinder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace platform {

// The FFmpeg functions the video decoder calls, opened from FFmpeg's shared libraries at first use.
// Most runs play no video, and loading FFmpeg with the process (its libraries and theirs, some
// eighty) cost tens of milliseconds of every start.
struct FfmpegLibrary : engine::BoundLibrary<FfmpegLibrary> {
    // The leading :: names the global function from the FFmpeg header. Without it the same name
    // would mean first the function and then the member within one struct, which C++ does not
    // allow.
    decltype(&::av_dict_free) av_dict_free = nullptr;
    decltype(&::av_dict_set) av_dict_set = nullptr;
    decltype(&::av_frame_alloc) av_frame_alloc = nullptr;
    decltype(&::av_frame_free) av_frame_free = nullptr;
    decltype(&::av_frame_unref) av_frame_unref = nullptr;
    decltype(&::av_log_set_level) av_log_set_level = nullptr;
    decltype(&::av_strerror) av_strerror = nullptr;
    decltype(&::av_packet_alloc) av_packet_alloc = nullptr;
    decltype(&::av_packet_free) av_packet_free = nullptr;
    decltype(&::av_packet_unref) av_packet_unref = nullptr;
    decltype(&::avcodec_alloc_context3) avcodec_alloc_context3 = nullptr;
    decltype(&::avcodec_flush_buffers) avcodec_flush_buffers = nullptr;
    decltype(&::avcodec_free_context) avcodec_free_context = nullptr;
    decltype(&::avcodec_open2) avcodec_open2 = nullptr;
    decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context = nullptr;
    decltype(&::avcodec_receive_frame) avcodec_receive_frame = nullptr;
    decltype(&::avcodec_send_packet) avcodec_send_packet = nullptr;
    decltype(&::av_find_best_stream) av_find_best_stream = nullptr;
    decltype(&::av_find_input_format) av_find_input_format = nullptr;
    decltype(&::av_guess_frame_rate) av_guess_frame_rate = nullptr;
    decltype(&::av_read_frame) av_read_frame = nullptr;
    decltype(&::av_seek_frame) av_seek_frame = nullptr;
    decltype(&::avformat_close_input) avformat_close_input = nullptr;
    decltype(&::avformat_find_stream_info) avformat_find_stream_info = nullptr;
    decltype(&::avformat_open_input) avformat_open_input = nullptr;
    decltype(&::sws_freeContext) sws_freeContext = nullptr;
    decltype(&::sws_getCachedContext) sws_getCachedContext = nullptr;
    decltype(&::sws_scale) sws_scale = nullptr;

    // A function added to the table needs both a member above and a matching line in Bind; with
    // the member alone its pointer stays null.
    static void Bind(engine::LibraryBinder& binder, FfmpegLibrary& functions);
};

}  // namespace platform
