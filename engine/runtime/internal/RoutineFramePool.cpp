#include "engine/runtime/internal/RoutineFramePool.h"

#include "engine/runtime/Routine.h"
#include "engine/runtime/internal/PoisonedMemory.h"

#include <new>

namespace engine::internal {

RoutineFramePool& RoutineFramePool::Instance() {
    // Never destroyed: frames may be freed while statics are torn down.
    static RoutineFramePool* instance = new RoutineFramePool();
    return *instance;
}

void* RoutineFramePool::Allocate(std::size_t size) {
    std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    FreeBlock* block = _free[sizeClass];
    if (block == nullptr) return ::operator new((sizeClass + 1) * kGranule);
    UnpoisonMemory(block, (sizeClass + 1) * kGranule);
    _free[sizeClass] = block->next;
    return block;
}

void RoutineFramePool::Free(void* memory, std::size_t size) noexcept {
    std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = _free[sizeClass];
    _free[sizeClass] = block;
    // A use of a freed frame then still trips the address sanitizer, pooled or not.
    PoisonMemory(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                 (sizeClass + 1) * kGranule - sizeof(FreeBlock));
}

}  // namespace engine::internal

namespace engine::detail {

using internal::RoutineFramePool;

void* AllocateRoutineFrame(std::size_t size) {
    return RoutineFramePool::Instance().Allocate(size);
}
void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Instance().Free(frame, size);
}

}  // namespace engine::detail
