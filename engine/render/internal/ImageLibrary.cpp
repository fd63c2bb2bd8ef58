#include "engine/render/internal/ImageLibrary.h"

#include "engine/runtime/LibraryBinder.h"

namespace engine::internal {
namespace {

// The soname of every SDL2_image 2.x release.
constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

void Bind(LibraryBinder& binder, ImageLibrary& f) {
    void* image = binder.Open(kSoname);
    binder.Bind(image, "IMG_Load", f.IMG_Load);
    binder.Bind(image, "IMG_SavePNG", f.IMG_SavePNG);
}

const BoundFunctions<ImageLibrary>& Library() {
    return BindOnce<ImageLibrary, Bind>();
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    return Library().IfComplete();
}

const std::string& ImageLibrary::Problem() {
    return Library().problem;
}

}  // namespace engine::internal
