/*
 * Serves the masks of one shared GameLayerMasks asset through static getters. OnStartup fills the
 * static reference, and each getter goes through Read, which fetches the asset with Instance and
 * picks one member. Getters do not load, so before OnStartup, or after it found no asset, they
 * return a default LayerMask.
 */
#include "core/asset_singletons/game_layer_masks.h"

#include "engine/log/log.h"

namespace Corvale::AssetSingletons {

GameLayerMasks* GameLayerMasks::Instance() {
    return _instance.Get();
}

void GameLayerMasks::OnStartup() {
    // A repeated call keeps the held asset; only an empty reference leads to another load.
    if (_instance) return;
    engine::Log::Info("Creating singleton of GameLayerMasks");
    auto all = engine::Resources::LoadAll<GameLayerMasks>("Singletons");
    if (all.empty()) {
        engine::Log::Error("No GameLayerMasks asset in the resource folder 'Singletons'");
        return;
    }
    // With several assets in the folder the first one listed wins, and the others are ignored
    // without a message.
    _instance = engine::Ref<GameLayerMasks>(all.front());
}

namespace {
// Reads a mask of the loaded asset; nothing when none is loaded.
engine::LayerMask Read(engine::LayerMask GameLayerMasks::*mask) {
    // The pointer to member lets one null test serve all five getters.
    GameLayerMasks* masks = GameLayerMasks::Instance();
    return masks ? masks->*mask : engine::LayerMask{};
}
}  // namespace

engine::LayerMask GameLayerMasks::GroundLayerMask() {
    return Read(&GameLayerMasks::m_GroundLayerMask);
}
engine::LayerMask GameLayerMasks::WalkableLayerMask() {
    return Read(&GameLayerMasks::m_WalkableLayerMask);
}
engine::LayerMask GameLayerMasks::ObstacleLayerMask() {
    return Read(&GameLayerMasks::m_ObstacleLayerMask);
}
engine::LayerMask GameLayerMasks::ObstacleWithSeeThroughLayerMask() {
    return Read(&GameLayerMasks::m_ObstacleWithSeeThroughLayerMask);
}
engine::LayerMask GameLayerMasks::WaterLayerMask() {
    return Read(&GameLayerMasks::m_WaterLayerMask);
}

}  // namespace Corvale::AssetSingletons

ENGINE_DEFINE_TYPE(Corvale::AssetSingletons::GameLayerMasks, "GameLayerMasks") {
    using Corvale::AssetSingletons::GameLayerMasks;
    type.Field("m_GroundLayerMask", &GameLayerMasks::m_GroundLayerMask);
    type.Field("m_WalkableLayerMask", &GameLayerMasks::m_WalkableLayerMask);
    type.Field("m_ObstacleLayerMask", &GameLayerMasks::m_ObstacleLayerMask);
    type.Field("m_ObstacleWithSeeThroughLayerMask",
               &GameLayerMasks::m_ObstacleWithSeeThroughLayerMask);
    type.Field("m_WaterLayerMask", &GameLayerMasks::m_WaterLayerMask);
}
