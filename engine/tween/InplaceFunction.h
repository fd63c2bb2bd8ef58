/*
 * Holds one callable of a type known only when it is stored, and calls it through two plain
 * function pointers. Emplace builds the callable in the buffer, or on the heap with its address in
 * the buffer, and sets _invoke to call it and _manage to move or destroy it. Both pointers are set
 * together and cleared together, and both null means empty. Moving hands the callable over and
 * leaves the source empty.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 32>
class InplaceFunction;

// A move-only callable that keeps callables of up to `Capacity` bytes in place, so storing one in a
// pooled tween record allocates nothing. Larger callables go to the heap (one allocation each).
template <class R, class... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
public:
    InplaceFunction() = default;
    InplaceFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)

    // Excluding InplaceFunction itself stops this template from winning over the deleted copy
    // constructor for a non-const source and wrapping one function inside another.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        InplaceFunction(F&& callable) {  // NOLINT(google-explicit-constructor)
        Emplace(std::forward<F>(callable));
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        // Without this check a self-move would destroy the callable before taking it.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;
    ~InplaceFunction() { Reset(); }

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>) InplaceFunction&
    operator=(F&& callable) {
        // The old callable goes first, so if building the new one throws, the function is left
        // empty.
        Reset();
        Emplace(std::forward<F>(callable));
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    explicit operator bool() const { return _invoke != nullptr; }

    // Calling an empty function is a programmer error.
    R operator()(Args... args) const { return _invoke(Storage(), std::forward<Args>(args)...); }

    void Reset() {
        if (_manage != nullptr) _manage(Operation::Destroy, Storage(), nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

private:
    // MoveTo also ends the source's hold on the callable, so no Destroy may follow it.
    enum class Operation { MoveTo, Destroy };
    using Invoker = R (*)(void*, Args...);
    using Manager = void (*)(Operation, void* self, void* destination);

    // A callable whose move could throw goes to the heap even if it is small, since TakeFrom is
    // noexcept.
    template <class F>
    static constexpr bool FitsInPlace =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    template <class F>
    void Emplace(F&& callable) {
        using Stored = std::decay_t<F>;
        // A null function pointer leaves the function empty, so the bool test reports it as unset.
        if constexpr (std::is_pointer_v<Stored>) {
            if (callable == nullptr) return;
        }
        if constexpr (FitsInPlace<Stored>) {
            ::new (Storage()) Stored(std::forward<F>(callable));
            _invoke = [](void* self, Args... args) -> R {
                return (*static_cast<Stored*>(self))(std::forward<Args>(args)...);
            };
            // The destructor runs for both operations: after MoveTo it ends the moved-from
            // original, after Destroy the callable itself.
            _manage = [](Operation operation, void* self, void* destination) {
                auto* stored = static_cast<Stored*>(self);
                if (operation == Operation::MoveTo) ::new (destination) Stored(std::move(*stored));
                stored->~Stored();
            };
        } else {
            ::new (Storage()) Stored*(new Stored(std::forward<F>(callable)));
            _invoke = [](void* self, Args... args) -> R {
                return (**static_cast<Stored**>(self))(std::forward<Args>(args)...);
            };
            // Moving copies only the address, so the heap object stays where it is and changes
            // owner; only Destroy deletes it.
            _manage = [](Operation operation, void* self, void* destination) {
                auto** stored = static_cast<Stored**>(self);
                if (operation == Operation::MoveTo) {
                    ::new (destination) Stored*(*stored);
                } else {
                    delete *stored;
                }
            };
        }
    }

    // Expects this function to be empty, as it is in the constructor or after Reset; a callable
    // still held would be overwritten without being destroyed.
    void TakeFrom(InplaceFunction& other) noexcept {
        if (other._manage != nullptr) other._manage(Operation::MoveTo, other.Storage(), Storage());
        _invoke = std::exchange(other._invoke, nullptr);
        _manage = std::exchange(other._manage, nullptr);
    }

    // Casting const away lets the const call operator run callables that change their own state.
    void* Storage() const { return const_cast<unsigned char*>(_storage); }

    // Left uninitialized; the contents mean something only while _manage is set.
    alignas(std::max_align_t) unsigned char _storage[Capacity];
    Invoker _invoke = nullptr;
    Manager _manage = nullptr;
};

}  // namespace engine
