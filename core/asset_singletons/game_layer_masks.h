#pragma once
// GameLayerMasks: the five layer masks the game tests against, one asset in
// the resource folder "Singletons", loaded at the earliest start-up stage.
#include "engine/math/layer_mask.h"
#include "engine/scene/asset.h"

namespace Corvale::AssetSingletons {

class GameLayerMasks final : public engine::Asset {
    ENGINE_TYPE(GameLayerMasks, engine::Asset)
public:
    engine::LayerMask m_GroundLayerMask;
    engine::LayerMask m_WalkableLayerMask;
    engine::LayerMask m_ObstacleLayerMask;
    engine::LayerMask m_ObstacleWithSeeThroughLayerMask;
    engine::LayerMask m_WaterLayerMask;

    static GameLayerMasks* Instance();
    static engine::LayerMask GroundLayerMask();
    static engine::LayerMask WalkableLayerMask();
    static engine::LayerMask ObstacleLayerMask();
    static engine::LayerMask ObstacleWithSeeThroughLayerMask();
    static engine::LayerMask WaterLayerMask();

    // Loads the first GameLayerMasks asset of "Singletons" when none is held.
    static void OnStartup();

private:
    static inline engine::Ref<GameLayerMasks> _instance;
};

}  // namespace Corvale::AssetSingletons
