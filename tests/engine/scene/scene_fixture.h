/*
 * Declares an asset type, a component type and a plain record that the scene and asset tests fill
 * from files. Door holds one member of each kind a file can set here, with references to a
 * component, another Door, an asset and a game object. The defaults show up in tests when a file's
 * value is refused.
 */
#pragma once
// Component and asset types the scene fixtures under content/ use.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/scene/asset.h"

namespace engine::scenefixture {

enum class Mood { Calm, Angry };
ENGINE_ENUM(Mood)

struct Stats {
    ENGINE_RECORD(Stats)
    int hp = 100;
    std::string title = "none";
};

class Tuning : public Asset {
    ENGINE_TYPE(Tuning, Asset)
public:
    float m_Speed = 0;
    Ref<Tuning> m_Next;
    // Counts the OnLoaded calls, so a test can see a second load of one instance.
    int loadedCalls = 0;
    void OnLoaded() override { ++loadedCalls; }
};

class Door : public Behaviour {
    ENGINE_TYPE(Door, Behaviour)
public:
    float m_Width = 1;
    bool m_Open = false;
    Mood m_Mood = Mood::Calm;
    Ref<Transform> m_Hinge;
    Ref<Door> m_Partner;
    Ref<Tuning> m_Tuning;
    Ref<GameObject> m_Spawn;
    std::vector<Vec3> m_Points;
    Color m_Tint;
    LayerMask m_Mask;
    Stats m_Stats;
};

// The content root of these fixtures.
std::string FixtureRoot();

}  // namespace engine::scenefixture
