#pragma once

#include "engine/runtime/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

namespace internal {
class ObjectTable;
class World;
}  // namespace internal

class GameObject;

// Base of every engine object (GameObject, Component). Each object holds a slot in the object table
// for as long as it lives, so `Ref<T>` handles to it test false once it is destroyed.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects come from pools by size: objects of one kind made in a row lie side by side in memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    ObjectId Id() const { return _id; }

    virtual const std::string& Name() const = 0;

    // Destroys `object` at the end of the frame in which `delay` seconds of scaled time have passed
    // (0: the end of this frame). A GameObject takes its components and children with it; a
    // Component goes alone (a Transform cannot be destroyed on its own). Null or already
    // destroyed: nothing. For a tree: OnDisable top-down (parents first, components in the order
    // they were added), its routines stopped, then OnDestroy top-down, then the memory is freed.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once, outside the frame order; for scene unloads and tests.
    static void DestroyImmediate(Object* object);

    // Moves the root of `object`'s hierarchy to the persistent scene, so it survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Every T (a Component type, or GameObject) in the loaded scenes: scene by scene in load order,
    // objects in creation order. Inactive objects only with `includeInactive`; disabled components
    // are included; objects being destroyed are not. A walk over every object: not per frame.
    // Defined in engine/runtime/Find.h, which callers include.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The first of FindObjectsOfType<T>(includeInactive), or null.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);

    // True once destruction has begun (OnDisable/OnDestroy running, memory about to be freed); such
    // an object resolves as none through `Ref`. Until then a Destroy()ed object still lives.
    bool IsDestroyed() const { return _destroyed; }
    // True between Destroy() and the end of the frame that carries it out.
    bool IsPendingDestroy() const { return _pendingDestroy; }

protected:
    friend class internal::ObjectTable;
    friend class internal::World;
    void MarkDestroyed();

private:
    ObjectId _id;
    bool _destroyed = false;
    bool _pendingDestroy = false;
};

// Demangled C++ type name, e.g. "engine::Transform" (namespace included).
std::string TypeNameOf(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}
// Name without namespaces, e.g. "Core".
std::string SimpleTypeName(std::string_view fullName);

}  // namespace engine
