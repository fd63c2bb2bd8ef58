#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Object;

// Identity of a live engine object: a slot index plus the slot's generation. Zero is none.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool IsNone() const { return generation == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

// Resolves an id to the object that holds it, or null once that object is destroyed (or being
// destroyed). Cheap: one array read and a compare.
Object* ResolveObject(ObjectId id);
// The id of `object`, or none for null.
ObjectId IdOf(const Object* object);

// Weak handle to an engine object (a GameObject or a Component). Tests false once its target is
// destroyed, so it is the safe way to hold anything that may die before the holder.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) : _id(IdOf(target)) {}  // NOLINT(google-explicit-constructor)

    // The target, or null when it is gone.
    T* Get() const { return static_cast<T*>(ResolveObject(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId _id;
};

}  // namespace engine
