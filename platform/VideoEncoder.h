#pragma once

#include "engine/render/Image.h"

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// How a video is written.
struct VideoEncoding {
    int width = 320;   // pixels, even
    int height = 180;  // pixels, even
    int frameRate = 30;
    int bitRate = 400'000;  // bits per second
};

// Writes an MP4 file (MPEG-4 video, FFmpeg's own encoder, bit-exact so the same pictures give the same
// file) of `frames` pictures, each drawn by `draw(index, picture)` into a picture of the encoding's
// size. Returns an empty string on success, else why it failed (the file may then be incomplete).
std::string WriteVideo(const std::filesystem::path& path, const VideoEncoding& encoding, int frames,
                       const std::function<void(int index, engine::Image& picture)>& draw);

}  // namespace platform
