/*
 * Encodes a series of drawn pictures into an MP4 file. WriteVideo checks the settings, opens
 * container, encoder and scaler, then for each picture calls the caller's draw, converts RGBA to
 * YUV 4:2:0 and sends the result to the encoder, whose packets go to the file as they come. A null
 * picture drains the encoder before the trailer is written. A failing FFmpeg step comes back as a
 * non-empty text that ends the work, and Writer's destructor releases what was made so far.
 */
#include "platform/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

std::string Describe(std::string_view step, int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return std::string(step) + ": " + text;
}

// The encoder's FFmpeg objects, freed in reverse order of creation.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();

    ~Writer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scaler);
        avcodec_free_context(&context);
        // avformat_free_context does not close the file, so that comes first, while pb can still
        // be reached.
        if (format != nullptr && format->pb != nullptr) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends `picture` (null: the end) and writes every packet the encoder gives back.
    std::string Encode(const AVFrame* picture) {
        if (const int sent = avcodec_send_frame(context, picture); sent < 0)
            return Describe("encoding", sent);
        for (;;) {
            const int received = avcodec_receive_packet(context, packet);
            // EAGAIN means the encoder wants another picture, EOF that it is drained; both are a
            // normal end.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return {};
            if (received < 0) return Describe("encoding", received);
            // The muxer may choose a finer time base when the header is written: at 1/15360,
            // picture 1 of a 30-a-second video moves from 1 to 512.
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (const int written = av_interleaved_write_frame(format, packet); written < 0)
                return Describe("writing", written);
        }
    }
};

std::string Open(Writer& writer, const std::filesystem::path& path, const VideoEncoding& encoding) {
    if (const int made = avformat_alloc_output_context2(&writer.format, nullptr, "mp4", path.c_str());
        made < 0)
        return Describe("creating the container", made);
    writer.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (encoder == nullptr) return "this FFmpeg has no MPEG-4 encoder";
    writer.context = avcodec_alloc_context3(encoder);
    AVCodecContext* context = writer.context;
    context->width = encoding.width;
    context->height = encoding.height;
    // A timestamp counts pictures: at 30 a second, 45 stands for 1.5 seconds.
    context->time_base = {1, encoding.frameRate};
    context->framerate = {encoding.frameRate, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // Measured in pictures, so a key picture comes at least once a second.
    context->gop_size = encoding.frameRate;
    context->bit_rate = encoding.bitRate;
    context->thread_count = 1;
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the decoder's setup in the file header. The flag must be set before avcodec_open2,
    // which produces that setup for the stream parameters copied below.
    if (writer.format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int opened = avcodec_open2(context, encoder, nullptr); opened < 0)
        return Describe("starting the encoder", opened);
    writer.stream = avformat_new_stream(writer.format, nullptr);
    writer.stream->time_base = context->time_base;
    avcodec_parameters_from_context(writer.stream->codecpar, context);
    if (const int file = avio_open(&writer.format->pb, path.c_str(), AVIO_FLAG_WRITE); file < 0)
        return Describe("opening the file", file);
    if (const int header = avformat_write_header(writer.format, nullptr); header < 0)
        return Describe("writing the header", header);
    writer.frame->format = AV_PIX_FMT_YUV420P;
    writer.frame->width = encoding.width;
    writer.frame->height = encoding.height;
    if (const int buffer = av_frame_get_buffer(writer.frame, 0); buffer < 0)
        return Describe("making a picture", buffer);
    writer.scaler =
        sws_getContext(encoding.width, encoding.height, AV_PIX_FMT_RGBA, encoding.width, encoding.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr);
    return writer.scaler == nullptr ? "cannot convert pictures to YUV" : "";
}

}  // namespace

std::string WriteVideo(const std::filesystem::path& path, const VideoEncoding& encoding, int frames,
                       const std::function<void(int index, engine::Image& picture)>& draw) {
    // YUV 4:2:0 stores colour at half size both ways, 160x90 for 320x180, hence the even sides.
    if (encoding.width <= 0 || encoding.height <= 0 || encoding.width % 2 != 0 || encoding.height % 2 != 0 ||
        encoding.frameRate <= 0)
        return "the size must be positive and even, the frame rate positive";
    Writer writer;
    if (std::string error = Open(writer, path, encoding); !error.empty()) return error;
    engine::Image picture(encoding.width, encoding.height);
    for (int index = 0; index < frames; ++index) {
        // The same picture is passed each time, so draw finds what it left there on the previous
        // call.
        draw(index, picture);
        // The encoder may still hold the last picture's buffer; this gives the frame its own
        // before sws_scale overwrites it.
        if (const int writable = av_frame_make_writable(writer.frame); writable < 0)
            return Describe("making a picture", writable);
        const uint8_t* source[] = {reinterpret_cast<const uint8_t*>(picture.Pixels().data())};
        const int pitch[] = {picture.Pitch()};
        sws_scale(writer.scaler, source, pitch, 0, encoding.height, writer.frame->data,
                  writer.frame->linesize);
        writer.frame->pts = index;
        if (std::string error = writer.Encode(writer.frame); !error.empty()) return error;
    }
    if (std::string error = writer.Encode(nullptr); !error.empty()) return error;
    // Must follow the last packet: for MP4 this writes the index that players need to find the
    // pictures.
    if (const int trailer = av_write_trailer(writer.format); trailer < 0)
        return Describe("finishing the file", trailer);
    return {};
}

}  // namespace platform
