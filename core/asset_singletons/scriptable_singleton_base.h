#pragma once
// ScriptableSingletonBase<T>: a data asset that exists once per game and loads
// on first use from the resource folder "Singletons" (the first asset of type
// T found there). The holder is weak: it reads none once the world that loaded
// it is gone, and the next use loads it again.
#include "engine/log/log.h"
#include "engine/scene/asset.h"

namespace Corvale::AssetSingletons {

template <typename T>
class ScriptableSingletonBase : public engine::Asset {
public:
    static T* Instance() {
        if (T* held = _instance.Get()) return held;
        auto all = engine::Resources::LoadAll<T>("Singletons");
        if (all.empty()) return nullptr;
        _instance = engine::Ref<T>(all.front());
        engine::Log::Info("Singleton Initialized : {}", all.front()->Name());
        return all.front();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Corvale::AssetSingletons
