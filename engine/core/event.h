#pragma once
// Event<Args...>: a multicast event.
// - Raise works over a snapshot: listeners added while it runs are called from
//   the next raise on; a listener removed while it runs (itself or another) is
//   not called after its removal. Listeners may raise other events.
// - Add returns a Connection; Remove or Connection::Disconnect ends it.
// - A connection bound to an owner ends when the owner is destroyed.
// - A listener's exception propagates to the raiser (the frame loop catches it
//   at the hook that raised).
//
// Callback<Args...>: a plain field of callables that is assigned (=, replacing)
// or combined (+=), for places where the owner hands out one callback slot.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct SlotState {
    bool connected = true;
    bool hasOwner = false;
    Ref<Object> owner;

    bool Live() const { return connected && (!hasOwner || !owner.IsNone()); }
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : _slot(std::move(slot)) {}

    bool IsConnected() const {
        auto slot = _slot.lock();
        return slot && slot->Live();
    }
    void Disconnect() {
        if (auto slot = _slot.lock()) slot->connected = false;
    }
    bool operator==(const Connection& other) const {
        return !_slot.owner_before(other._slot) && !other._slot.owner_before(_slot);
    }

private:
    std::weak_ptr<detail::SlotState> _slot;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Add(Listener listener) { return Insert(std::move(listener), nullptr); }
    // The connection ends when `owner` is destroyed.
    Connection Add(const Object& owner, Listener listener) {
        return Insert(std::move(listener), &owner);
    }
    bool Remove(Connection& connection) {
        bool was = connection.IsConnected();
        connection.Disconnect();
        Prune();
        return was;
    }
    void Clear() {
        for (auto& slot : _slots) slot->state->connected = false;
        _slots.clear();
    }

    void Raise(Args... args) {
        const auto snapshot = _slots;
        for (const auto& slot : snapshot) {
            if (slot->state->Live()) slot->listener(args...);
        }
        Prune();
    }

    int ListenerCount() const {
        int count = 0;
        for (const auto& slot : _slots) count += slot->state->Live() ? 1 : 0;
        return count;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Slot {
        Listener listener;
        std::shared_ptr<detail::SlotState> state;
    };

    Connection Insert(Listener listener, const Object* owner) {
        auto state = std::make_shared<detail::SlotState>();
        if (owner) {
            state->hasOwner = true;
            state->owner = Ref<Object>(const_cast<Object*>(owner));
        }
        Prune();
        _slots.push_back(std::make_shared<Slot>(Slot{std::move(listener), state}));
        return Connection(state);
    }

    void Prune() {
        std::erase_if(_slots,
                      [](const std::shared_ptr<Slot>& slot) { return !slot->state->Live(); });
    }

    std::vector<std::shared_ptr<Slot>> _slots;
};

template <typename... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback& operator=(Function function) {
        _functions.clear();
        if (function) _functions.push_back(std::move(function));
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        _functions.clear();
        return *this;
    }
    Callback& operator+=(Function function) {
        if (function) _functions.push_back(std::move(function));
        return *this;
    }

    explicit operator bool() const { return !_functions.empty(); }
    int Count() const { return static_cast<int>(_functions.size()); }
    void Clear() { _functions.clear(); }

    // Calls every combined function over a snapshot; does nothing when empty.
    void operator()(Args... args) const {
        const auto snapshot = _functions;
        for (const auto& function : snapshot) function(args...);
    }

private:
    std::vector<Function> _functions;
};

}  // namespace engine
