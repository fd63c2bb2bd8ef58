#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Names one subscription to an event; 0 means none. Ids are unique across every event of the process,
// so a stale or foreign id never removes someone else's handler.
struct SubscriptionId {
    std::uint64_t value = 0;

    bool IsValid() const { return value != 0; }
    friend bool operator==(SubscriptionId, SubscriptionId) = default;
};

namespace detail {

// The part of an event that its subscriptions reach. Shared, so a subscription may outlive its event.
class EventCore {
public:
    virtual ~EventCore() = default;
    // Removes subscription `id`; false when it is not (or no longer) subscribed. Any thread.
    virtual bool Remove(SubscriptionId id) = 0;
    virtual bool Contains(SubscriptionId id) const = 0;
};

// A fresh id, never 0. Any thread.
SubscriptionId NextSubscriptionId();

}  // namespace detail

// Owns one event subscription and removes it when destroyed or reset. Move-only. Outliving the event
// is safe: the subscription then does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, SubscriptionId id);
    Subscription(Subscription&& other) noexcept;
    // Unsubscribes what this held, then takes over `other`'s subscription.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Unsubscribes now and leaves this empty. Does nothing when empty or when the event is gone.
    void Reset();
    // True while the handler is still subscribed to a live event.
    bool IsActive() const;
    // The id held, or none when empty.
    SubscriptionId Id() const { return _id; }

private:
    std::weak_ptr<detail::EventCore> _event;
    SubscriptionId _id;
};

}  // namespace engine
