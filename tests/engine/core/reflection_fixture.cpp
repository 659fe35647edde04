/*
 * Describes the fixture types to the type registry, which lets tests reach enum values, fields, a
 * property and methods by name.
 */
#include "tests/engine/core/reflection_fixture.h"

namespace engine::fixture {
ENGINE_DEFINE_ENUM(Mood, "Mood", Calm, Angry, Sleepy)
}  // namespace engine::fixture

ENGINE_DEFINE_TYPE(engine::fixture::Stats, "Stats") {
    using engine::fixture::Stats;
    // Record values are matched by position, so a partial record of 9, nothing and "minion"
    // depends on hp, speed and title being registered in this order.
    type.Field("hp", &Stats::hp).Range(0, 100);
    type.Field("speed", &Stats::speed);
    type.Field("title", &Stats::title);
    type.Field("mood", &Stats::mood);
    type.Field("numbers", &Stats::numbers);
}

ENGINE_DEFINE_TYPE(engine::fixture::Holder, "Holder") {
    using engine::fixture::Holder;
    type.Field("m_Stats", &Holder::m_Stats);
    type.Field("m_History", &Holder::m_History);
    type.Field("m_Offset", &Holder::m_Offset).Category("Placement");
    type.Field("m_Tint", &Holder::m_Tint);
    type.Field("m_Mask", &Holder::m_Mask);
    type.Field("m_Falloff", &Holder::m_Falloff);
    type.Field("m_Small", &Holder::m_Small);
    type.Field("m_Target", &Holder::m_Target);
    type.Field("m_Anchor", &Holder::m_Anchor);
    type.Field("m_Friends", &Holder::m_Friends);
    // Only a getter is given, so setting it by name fails as read-only.
    type.Property("IsAngry", &Holder::IsAngry);
    type.Method("Poke", &Holder::Poke);
    type.Method("SetScale", &Holder::SetScale);
}

ENGINE_DEFINE_TYPE(engine::fixture::LoudHolder, "LoudHolder") {
    // Fields from Holder come through the base type and aren't repeated.
    type.Field("m_Volume", &engine::fixture::LoudHolder::m_Volume);
}
