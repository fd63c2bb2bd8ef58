/*
 * Serves small objects from per-class free lists, refilled by carving blocks off large chunks;
 * sizes beyond the last class go straight to operator new. Free picks the list by size, so it must
 * get a size of the same class as the allocation.
 */
#include "engine/runtime/internal/ObjectPool.h"

#include "engine/runtime/internal/PoisonedMemory.h"

#include <new>

namespace engine::internal {

ObjectPool& ObjectPool::Instance() {
    // Never destroyed: objects may be freed while statics are torn down.
    static ObjectPool* instance = new ObjectPool();
    return *instance;
}

void* ObjectPool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) return ::operator new(size);
    SizeClass& pool = _classes[sizeClass];
    const std::size_t bytes = BlockBytes(sizeClass);
    if (FreeBlock* block = pool.free) {
        UnpoisonMemory(block, bytes);
        // The link lies in the freed block's first bytes, so it is read before the caller can
        // overwrite them.
        pool.free = block->next;
        return block;
    }
    // A chunk's remainder too small for one block is left behind.
    if (pool.unused == nullptr || static_cast<std::size_t>(pool.end - pool.unused) < bytes) {
        // Reserving first means push_back cannot throw and leak the new chunk.
        _chunks.reserve(_chunks.size() + 1);
        auto* chunk = static_cast<char*>(::operator new(kChunkBytes));
        _chunks.push_back(chunk);
        PoisonMemory(chunk, kChunkBytes);
        pool.unused = chunk;
        pool.end = chunk + kChunkBytes;
    }
    void* block = pool.unused;
    pool.unused += bytes;
    UnpoisonMemory(block, bytes);
    return block;
}

void ObjectPool::Free(void* memory, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClasses) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = _classes[sizeClass].free;
    _classes[sizeClass].free = block;
    // A use of a freed object then still trips the address sanitizer, pooled or not.
    PoisonMemory(reinterpret_cast<char*>(block) + sizeof(FreeBlock),
                 BlockBytes(sizeClass) - sizeof(FreeBlock));
}

}  // namespace engine::internal
