#include "engine/render/internal/ImageLibrary.h"

namespace engine::internal {
namespace {

// The soname of every SDL2_image 2.x release.
constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

}  // namespace

void ImageLibrary::Bind(LibraryBinder& binder, ImageLibrary& f) {
    void* image = binder.Open(kSoname);
    binder.Bind(image, "IMG_Load", f.IMG_Load);
    binder.Bind(image, "IMG_SavePNG", f.IMG_SavePNG);
}

}  // namespace engine::internal
