#pragma once

#include <array>
#include <cstddef>

namespace engine::internal {

// Free lists of coroutine frames by size class (engine internal). Blocks are kept for reuse and
// never returned, so a steady game allocates no frames after its first few seconds.
class RoutineFramePool {
public:
    static RoutineFramePool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size) noexcept;

private:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // pooled up to 4 KiB; larger frames use the heap

    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

    std::array<FreeBlock*, kClasses> _free{};
};

}  // namespace engine::internal
