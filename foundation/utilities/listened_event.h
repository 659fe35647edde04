#pragma once
// ListenedEvent<Args...>: an event a scene can wire and code can listen to.
// Raising it runs the calls wired in the scene first (each given one dynamic
// value, engine/ui/wired_event.h), then the listeners added in code (an
// engine::Event: owner-bound connections, removal while raising).
//
// Copies (reflection reading and writing the wired calls, clones) take the
// wired calls only: listeners stay with the event they were added to.
#include <functional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/ui/wired_event.h"

namespace Pellbrook::Utilities {

template <typename... Args>
class ListenedEvent : public engine::ui::WiredEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenedEvent() = default;
    ListenedEvent(const ListenedEvent& other) : WiredEvent(other) {}
    ListenedEvent& operator=(const ListenedEvent& other) {
        WiredEvent::operator=(other);
        return *this;
    }

    engine::Connection AddListener(Listener listener) {
        return _listeners.Add(std::move(listener));
    }
    // The connection ends when `owner` is destroyed.
    engine::Connection AddListener(const engine::Object& owner, Listener listener) {
        return _listeners.Add(owner, std::move(listener));
    }
    bool RemoveListener(engine::Connection& connection) { return _listeners.Remove(connection); }
    int ListenerCount() const { return _listeners.ListenerCount(); }

protected:
    // `owner` and `eventName` name the wired calls in error lines.
    void RaiseAll(const engine::Object& owner, std::string_view eventName,
                  const engine::Value& dynamic, Args... args) {
        Invoke(owner, eventName, dynamic);
        _listeners.Raise(args...);
    }

private:
    engine::Event<Args...> _listeners;
};

}  // namespace Pellbrook::Utilities
