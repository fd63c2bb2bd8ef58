/*
 * Hands out ids made of a slot index and a generation, and reuses freed slots. Register fills a
 * slot, MarkDestroyed hides its pointer while the object still holds the slot, and Release retires
 * the generation and frees the slot.
 */
#include "engine/runtime/ObjectTable.h"

#include "engine/runtime/Object.h"

namespace engine {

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
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    _entries[index].object = object;
    return {index, _entries[index].generation};
}

void ObjectTable::MarkDestroyed(Object* object) {
    object->_destroyed = true;
    Instance().Hide(object->Id());
}

void ObjectTable::Hide(ObjectId id) {
    if (id.index < _entries.size() && _entries[id.index].generation == id.generation) {
        _entries[id.index].object = nullptr;
    }
}

void ObjectTable::Release(ObjectId id) {
    if (id.index >= _entries.size() || _entries[id.index].generation != id.generation) return;
    Entry& entry = _entries[id.index];
    entry.object = nullptr;
    // The new generation makes ids from the slot's earlier use stale, so they no longer match; 0
    // is skipped when the increment wraps.
    entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
    _free.push_back(id.index);
}

}  // namespace engine
