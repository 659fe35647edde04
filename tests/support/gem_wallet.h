#pragma once
// The gem wallet as the loading scene holds it: the gem template, `pooled`
// gems made up front and the gem tuning, kept across scene loads. Call it
// inside a creation batch.
#include "core/environment/gem.h"
#include "core/environment/gem_data.h"
#include "core/environment/gem_manager.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/template_store.h"

namespace Corvale::Testing {

inline Environment::GemManager& AddGemWallet(engine::World& w, int pooled) {
    engine::GameObject& holder = w.CreateGameObject("GemManager");
    auto& wallet = holder.AddComponent<Environment::GemManager>([&](Environment::GemManager& g) {
        if (engine::GameObject* gem = w.System<engine::TemplateStore>().Get("templates/Gem.json")) {
            g.templateObject = gem->GetComponent<Environment::Gem>();
        }
        g.initializedObject = pooled;
        g.m_GemData = w.System<engine::AssetStore>().Load<Environment::GemData>("tuning/GemData");
    });
    w.KeepAcrossLoads(holder);
    return wallet;
}

}  // namespace Corvale::Testing
