#pragma once

#include "engine/runtime/Assert.h"
#include "engine/runtime/Subscription.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// Identifies a member function so a later Unsubscribe(obj, &Class::Method) can find it again.
struct MethodKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

template <class Method>
MethodKey KeyOf(Method method) {
    static_assert(sizeof(Method) <= sizeof(MethodKey::bytes), "member function pointer too large");
    MethodKey key;
    std::memcpy(key.bytes.data(), &method, sizeof(Method));
    return key;
}

// The address that names an object as a subscriber: the whole object's address for polymorphic
// classes, so subscribing through one base and unsubscribing through another still match.
template <class C>
const void* TargetOf(const C* obj) {
    if constexpr (std::is_polymorphic_v<C>) {
        return dynamic_cast<const void*>(obj);
    } else {
        return obj;
    }
}

}  // namespace detail

// A multicast callback. Handlers run in subscription order on a snapshot of the list: changes made
// during a dispatch (a handler removing itself or another, or adding one) apply from the next Invoke.
// Subscribe and unsubscribe replace the immutable list with an atomic compare-and-swap, so every
// operation is safe from any thread; handlers run on the thread that calls Invoke.
template <class... Args>
class Event {
    static_assert((!std::is_rvalue_reference_v<Args> && ...), "each handler receives the same arguments");

public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    // Moving takes the subscribers along; the source is left with none.
    Event(Event&& other) : _core(std::exchange(other._core, std::make_shared<Core>())) {}
    // Drops this event's subscribers and takes `other`'s.
    Event& operator=(Event&& other) {
        if (this != &other) _core = std::exchange(other._core, std::make_shared<Core>());
        return *this;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Subscriptions still held on this event become inert.
    ~Event() = default;

    // Adds `fn` at the end of the list; the id removes it again. `fn` must not be empty.
    SubscriptionId Subscribe(Handler fn) { return Add(nullptr, {}, std::move(fn)); }

    // Adds `(obj->*method)(args...)`. The same pair may be added more than once, like a C# delegate.
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, C*, Args...>
    SubscriptionId Subscribe(C* obj, Method method) {
        ENGINE_ASSERT(obj != nullptr && method != nullptr);
        return Add(detail::TargetOf(obj), detail::KeyOf(method),
                   [obj, method](Args... args) { std::invoke(method, obj, std::forward<Args>(args)...); });
    }

    // Removes the subscription `id`; false when it is not subscribed here.
    bool Unsubscribe(SubscriptionId id) { return _core->Remove(id); }

    // Removes the last subscription of `(obj, method)`, as C# delegate removal does; false if none.
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method>
    bool Unsubscribe(const C* obj, Method method) {
        const void* target = detail::TargetOf(obj);
        const detail::MethodKey key = detail::KeyOf(method);
        return _core->RemoveLast(
            [&](const Entry& entry) { return entry.target == target && entry.method == key; });
    }

    // Removes every member-function subscription of `obj`; returns how many were removed.
    template <class C>
    std::size_t UnsubscribeAll(const C* obj) {
        const void* target = detail::TargetOf(obj);
        return _core->RemoveAll([&](const Entry& entry) { return entry.target == target; });
    }

    // Subscribe, owned by the returned Subscription (unsubscribed when it goes).
    [[nodiscard]] Subscription Scoped(Handler fn) { return Own(Subscribe(std::move(fn))); }
    template <class C, class Method>
        requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, C*, Args...>
    [[nodiscard]] Subscription Scoped(C* obj, Method method) { return Own(Subscribe(obj, method)); }

    // Calls every handler subscribed when the call begins, in subscription order. No allocation.
    // A handler may destroy this event: the dispatch holds its own reference to the list.
    void Invoke(Args... args) const {
        const std::shared_ptr<const List> list = _core->list.load(std::memory_order_acquire);
        if (!list) return;
        for (const std::shared_ptr<const Entry>& entry : *list) entry->call(args...);
    }

    bool HasSubscribers() const { return _core->list.load(std::memory_order_acquire) != nullptr; }
    std::size_t Count() const {
        const std::shared_ptr<const List> list = _core->list.load(std::memory_order_acquire);
        return list ? list->size() : 0;
    }
    // Removes every subscriber.
    void Clear() { _core->list.store(nullptr, std::memory_order_release); }

private:
    struct Entry {
        SubscriptionId id;
        const void* target = nullptr;  // null for plain handlers
        detail::MethodKey method;
        Handler call;
    };
    // Never empty: no subscribers is a null list, so Invoke on a silent event touches nothing more.
    using List = std::vector<std::shared_ptr<const Entry>>;

    class Core final : public detail::EventCore {
    public:
        std::atomic<std::shared_ptr<const List>> list;

        bool Remove(SubscriptionId id) override {
            return id.IsValid() && RemoveLast([id](const Entry& entry) { return entry.id == id; });
        }

        bool Contains(SubscriptionId id) const override {
            const std::shared_ptr<const List> current = list.load(std::memory_order_acquire);
            if (!current || !id.IsValid()) return false;
            for (const std::shared_ptr<const Entry>& entry : *current) {
                if (entry->id == id) return true;
            }
            return false;
        }

        void Append(std::shared_ptr<const Entry> added) {
            Replace([&](const List* current, List& next) {
                if (current) next = *current;
                next.push_back(added);
                return true;
            });
        }

        template <class Match>
        bool RemoveLast(Match match) {
            return Replace([&](const List* current, List& next) {
                if (!current) return false;
                for (std::size_t i = current->size(); i-- > 0;) {
                    if (!match(*(*current)[i])) continue;
                    next.reserve(current->size() - 1);
                    next.insert(next.end(), current->begin(), current->begin() + i);
                    next.insert(next.end(), current->begin() + i + 1, current->end());
                    return true;
                }
                return false;
            });
        }

        template <class Match>
        std::size_t RemoveAll(Match match) {
            std::size_t removed = 0;
            Replace([&](const List* current, List& next) {
                removed = 0;
                if (!current) return false;
                for (const std::shared_ptr<const Entry>& entry : *current) {
                    if (match(*entry)) {
                        ++removed;
                    } else {
                        next.push_back(entry);
                    }
                }
                return removed > 0;
            });
            return removed;
        }

    private:
        // Builds the next list from the current one and swaps it in; retries if another thread got
        // there first. `edit` returns false to leave the list as it is.
        template <class Edit>
        bool Replace(Edit edit) {
            std::shared_ptr<const List> current = list.load(std::memory_order_acquire);
            for (;;) {
                List next;
                if (!edit(current.get(), next)) return false;
                std::shared_ptr<const List> desired =
                    next.empty() ? nullptr : std::make_shared<const List>(std::move(next));
                if (list.compare_exchange_weak(current, desired, std::memory_order_acq_rel,
                                               std::memory_order_acquire)) {
                    return true;
                }
            }
        }
    };

    SubscriptionId Add(const void* target, detail::MethodKey method, Handler fn) {
        ENGINE_ASSERT(fn && "subscribing an empty handler");
        if (!fn) return {};
        const SubscriptionId id = detail::NextSubscriptionId();
        _core->Append(std::make_shared<const Entry>(Entry{id, target, method, std::move(fn)}));
        return id;
    }

    Subscription Own(SubscriptionId id) const {
        if (!id.IsValid()) return {};
        return Subscription(std::weak_ptr<detail::EventCore>(_core), id);
    }

    std::shared_ptr<Core> _core;
};

}  // namespace engine
