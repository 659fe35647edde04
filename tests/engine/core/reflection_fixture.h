/*
 * Declares an enum, a plain record and two behaviours that between them cover the field kinds the
 * registry must convert. The record is used both as a single field and as a list element. The
 * definitions that name the members live in the matching source file.
 */
#pragma once
// Reflected types shared by the reflection and cloning tests.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

namespace engine::fixture {

// The gap after 0 makes a value differ from its position: Sleepy is 6 but third.
enum class Mood { Calm = 0, Angry = 5, Sleepy = 6 };
ENGINE_ENUM(Mood)

struct Stats {
    ENGINE_RECORD(Stats)
    int hp = 100;
    float speed = 1.5f;
    std::string title = "none";
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
};

class Holder : public Behaviour {
    ENGINE_TYPE(Holder, Behaviour)
public:
    Stats m_Stats;
    std::vector<Stats> m_History;
    Vec3 m_Offset;
    Color m_Tint = Color::White();
    LayerMask m_Mask;
    Curve m_Falloff;
    // One byte wide on purpose of range checks: 200 fits, 300 doesn't.
    uint8_t m_Small = 0;
    Ref<GameObject> m_Target;
    Ref<Transform> m_Anchor;
    std::vector<Ref<Holder>> m_Friends;

    int pokes = 0;
    float lastScale = 0;
    bool IsAngry() const { return m_Stats.mood == Mood::Angry; }
    void Poke() { ++pokes; }
    void SetScale(float scale) { lastScale = scale; }
};

// Derived type: inherits Holder's fields and adds its own.
class LoudHolder final : public Holder {
    ENGINE_TYPE(LoudHolder, Holder)
public:
    int m_Volume = 11;
};

}  // namespace engine::fixture
