#pragma once
// Ref<T>: a weak handle to an engine object. It reads as none once the object
// is destroyed, so holders never touch freed memory. Two handles are equal when
// they were taken from the same object, even after it is gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object;

// Liveness shared by an object and every handle to it.
struct ObjectLife {
    bool alive = true;
};

// Thrown when a handle that reads none is dereferenced. The frame loop catches
// it like any other fault of a component hook.
class NullRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.Raw()), _life(other.Life()) {}

    // The object, or nullptr once it is destroyed (or when never set).
    T* Get() const { return _life && _life->alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Same object (by identity, alive or not).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return _life == other.Life() &&
               static_cast<const void*>(_target) == static_cast<const void*>(other.Raw());
    }
    bool operator==(std::nullptr_t) const { return IsNone(); }

    // A handle to the same object as U, or none when it is not a U.
    template <typename U>
    Ref<U> As() const {
        T* live = Get();
        U* cast = live ? dynamic_cast<U*>(live) : nullptr;
        return cast ? Ref<U>(cast) : Ref<U>();
    }

    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    // Identity access for containers and remapping; may point at freed memory.
    T* Raw() const { return _target; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

private:
    T& Checked() const {
        T* live = Get();
        if (!live) throw NullRefError("dereferenced a Ref that reads none");
        return *live;
    }

    T* _target = nullptr;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine

template <typename T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.Life().get());
    }
};
