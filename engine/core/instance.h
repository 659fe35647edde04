#pragma once
// Scene singletons. A type that exists once per scene publishes itself through
// SceneInstance<T> at creation. The holder is weak: it reads none once the
// object is destroyed. The type chooses whether the first or the latest
// instance wins.
#include "engine/core/object.h"

namespace engine {

enum class InstancePolicy { FirstWins, LatestWins };

template <typename T>
class SceneInstance {
public:
    static T* Get() { return _instance.Get(); }

    // Publishes `self` under the policy; returns whether `self` is now the
    // instance (false when FirstWins and another live instance holds it).
    static bool Claim(T& self, InstancePolicy policy) {
        if (policy == InstancePolicy::FirstWins && _instance && _instance.Get() != &self) {
            return false;
        }
        _instance = Ref<T>(&self);
        return true;
    }

    // Clears the holder if `self` holds it.
    static void Release(T& self) {
        if (_instance.Get() == &self) _instance = nullptr;
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace engine
