#pragma once

#include "engine/runtime/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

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
        if (id.index >= _entries.size()) return nullptr;
        const Entry& entry = _entries[id.index];
        return entry.generation == id.generation ? entry.object : nullptr;
    }

private:
    void Hide(ObjectId id);

    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Entry> _entries;
    std::vector<uint32_t> _free;
};

}  // namespace engine
