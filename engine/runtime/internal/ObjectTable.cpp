#include "engine/runtime/internal/ObjectTable.h"

#include "engine/runtime/Object.h"

namespace engine::internal {
namespace {

// A free list this long is given back once drained (after a large scene was freed and rebuilt).
constexpr size_t kFreeListKeep = 1u << 16;

}  // namespace

ObjectTable& ObjectTable::Instance() {
    // Never destroyed: objects may outlive static destruction order.
    static ObjectTable* instance = new ObjectTable();
    return *instance;
}

ObjectId ObjectTable::Register(Object* object) {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        if (_free.empty() && _free.capacity() > kFreeListKeep) _free.shrink_to_fit();
    } else {
        index = _size++;
        if ((index >> kChunkBits) == _chunks.size()) _chunks.push_back(std::make_unique<Chunk>());
        GenerationAt(index) = 1;
    }
    ObjectAt(index) = object;
    return {index, GenerationAt(index)};
}

void ObjectTable::MarkDestroyed(Object* object) {
    object->_destroyed = true;
    Instance().Hide(object->Id());
}

void ObjectTable::Hide(ObjectId id) {
    if (id.index < _size && GenerationAt(id.index) == id.generation) ObjectAt(id.index) = nullptr;
}

void ObjectTable::Release(ObjectId id) {
    if (id.index >= _size || GenerationAt(id.index) != id.generation) return;
    ObjectAt(id.index) = nullptr;
    uint32_t& generation = GenerationAt(id.index);
    generation = generation + 1 == 0 ? 1 : generation + 1;
    _free.push_back(id.index);
}

}  // namespace engine::internal
