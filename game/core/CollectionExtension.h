#pragma once

#include "engine/runtime/Random.h"

#include <cassert>
#include <vector>

namespace Zentrik {

// Uniform picks from lists, on one generator of their own so they do not disturb the shared one.
class CollectionExtension {
public:
    // A uniformly chosen element; the list must not be empty.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        assert(!list.empty());
        return list[RandomIndex(list.size())];
    }
    // A uniform index in [0, count); count must be positive.
    static size_t RandomIndex(size_t count);
    // Restarts the picks' sequence (the shared seed's "CollectionExtension" stream).
    static void Reseed();
};

}  // namespace Zentrik
