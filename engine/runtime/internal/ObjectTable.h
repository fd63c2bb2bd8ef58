#pragma once

#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::internal {

// Slots of every live engine object (engine internal). A slot's generation changes when it is
// released, so ids of destroyed objects never resolve again, even after the slot is reused.
class ObjectTable {
public:
    static ObjectTable& Instance();

    ObjectId Register(Object* object);
    // The object stops resolving (destruction has begun); its slot stays taken.
    static void MarkDestroyed(Object* object);
    void Release(ObjectId id);

    Object* Resolve(ObjectId id) const {
        if (id.index >= _size) return nullptr;
        const Chunk& chunk = *_chunks[id.index >> kChunkBits];
        const uint32_t at = id.index & kChunkMask;
        return chunk.generations[at] == id.generation ? chunk.objects[at] : nullptr;
    }

private:
    // Fixed-size chunks: the table grows without copying and without doubling its reserve, and a
    // slot costs 12 bytes (a large scene holds well over half a million objects).
    static constexpr uint32_t kChunkBits = 12;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr uint32_t kChunkMask = kChunkSize - 1;
    struct Chunk {
        Object* objects[kChunkSize];
        uint32_t generations[kChunkSize];
    };

    void Hide(ObjectId id);
    Object*& ObjectAt(uint32_t index) { return _chunks[index >> kChunkBits]->objects[index & kChunkMask]; }
    uint32_t& GenerationAt(uint32_t index) {
        return _chunks[index >> kChunkBits]->generations[index & kChunkMask];
    }

    std::vector<std::unique_ptr<Chunk>> _chunks;
    uint32_t _size = 0;  // slots ever handed out
    std::vector<uint32_t> _free;
};

}  // namespace engine::internal
