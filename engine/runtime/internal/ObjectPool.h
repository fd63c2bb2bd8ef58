#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine::internal {

// Memory of engine objects (game objects and components) by size class (engine internal). New blocks
// of a class are cut one after another from chunks of that class alone, so objects of one kind made
// in a row lie side by side whatever else was allocated meanwhile, and a frame's walk over them
// reads memory in order. Freed blocks are kept for reuse and never returned. Main thread only, as
// the objects are.
class ObjectPool {
public:
    static ObjectPool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kClasses = 32;  // pooled up to 512 bytes; larger objects use the heap
    static constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;

    struct FreeBlock {
        FreeBlock* next;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        char* unused = nullptr;  // the rest of the class's newest chunk
        char* end = nullptr;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }
    static std::size_t BlockBytes(std::size_t sizeClass) { return (sizeClass + 1) * kGranule; }

    std::array<SizeClass, kClasses> _classes{};
    std::vector<void*> _chunks;
};

}  // namespace engine::internal
