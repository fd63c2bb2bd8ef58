/*
 * Ties an event registration to the lifetime of a movable handle. The handle holds the event
 * weakly, so either may be destroyed first.
 */
#include "engine/runtime/Subscription.h"

#include <atomic>
#include <utility>

namespace engine {

SubscriptionId detail::NextSubscriptionId() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, as only uniqueness across threads matters.
    return SubscriptionId{next.fetch_add(1, std::memory_order_relaxed)};
}

Subscription::Subscription(std::weak_ptr<detail::EventCore> event, SubscriptionId id)
    : _event(std::move(event)), _id(id) {}

Subscription::Subscription(Subscription&& other) noexcept
    : _event(std::move(other._event)), _id(std::exchange(other._id, SubscriptionId{})) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the current registration first; otherwise it would stay in its event with no
        // handle to remove it.
        Reset();
        _event = std::move(other._event);
        _id = std::exchange(other._id, SubscriptionId{});
    }
    return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
    if (const auto event = _event.lock()) event->Remove(_id);
    _event.reset();
    _id = SubscriptionId{};
}

bool Subscription::IsActive() const {
    const auto event = _event.lock();
    return event && event->Contains(_id);
}

}  // namespace engine
