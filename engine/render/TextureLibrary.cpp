/*
 * Keeps named pictures in one process-wide map for drawing code to look up. Set stamps each
 * picture with a number from a counter that all names share, and Find hands out a bare pointer
 * while the map keeps the ownership.
 */
#include "engine/render/TextureLibrary.h"

#include <map>

namespace engine {
namespace {

struct Stored {
    std::shared_ptr<const Image> image;
    uint64_t version = 0;
};

struct LibraryState {
    std::map<std::string, Stored, std::less<>> textures;
    uint64_t nextVersion = 1;
};

LibraryState& State() {
    static auto* state = new LibraryState();
    return *state;
}

}  // namespace

void TextureLibrary::Set(std::string name, std::shared_ptr<const Image> image) {
    LibraryState& state = State();
    // Clear and Remove leave the counter alone, so a name that is set again gets a fresh version.
    state.textures[std::move(name)] = {std::move(image), state.nextVersion++};
}

void TextureLibrary::Remove(std::string_view name) {
    auto& textures = State().textures;
    if (auto found = textures.find(name); found != textures.end()) textures.erase(found);
}

TextureLibrary::Entry TextureLibrary::Find(std::string_view name) {
    auto& textures = State().textures;
    auto found = textures.find(name);
    if (found == textures.end() || found->second.image == nullptr) return {};
    return {found->second.image.get(), found->second.version};
}

void TextureLibrary::Clear() {
    State().textures.clear();
}

}  // namespace engine
