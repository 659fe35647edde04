/*
 * Describes the fixture types to the engine by name and field, and gives the folder that holds
 * their content. Scene and asset files set members through the names registered here. Tuning's
 * loadedCalls is left out on purpose of its use as a counter in code, so it is not among the
 * registered fields.
 */
#include "tests/engine/scene/scene_fixture.h"

namespace engine::scenefixture {
ENGINE_DEFINE_ENUM(Mood, "SceneMood", Calm, Angry)

std::string FixtureRoot() {
    // The macro must expand to a string; the path is joined to it.
    return std::string(CORVALE_SOURCE_DIR) + "/tests/engine/scene/content";
}
}  // namespace engine::scenefixture

ENGINE_DEFINE_TYPE(engine::scenefixture::Stats, "SceneStats") {
    type.Field("hp", &engine::scenefixture::Stats::hp);
    type.Field("title", &engine::scenefixture::Stats::title);
}

ENGINE_DEFINE_TYPE(engine::scenefixture::Tuning, "Tuning") {
    type.Field("m_Speed", &engine::scenefixture::Tuning::m_Speed);
    type.Field("m_Next", &engine::scenefixture::Tuning::m_Next);
}

ENGINE_DEFINE_TYPE(engine::scenefixture::Door, "Door") {
    using engine::scenefixture::Door;
    type.Field("m_Width", &Door::m_Width);
    type.Field("m_Open", &Door::m_Open);
    type.Field("m_Mood", &Door::m_Mood);
    type.Field("m_Hinge", &Door::m_Hinge);
    type.Field("m_Partner", &Door::m_Partner);
    type.Field("m_Tuning", &Door::m_Tuning);
    type.Field("m_Spawn", &Door::m_Spawn);
    type.Field("m_Points", &Door::m_Points);
    type.Field("m_Tint", &Door::m_Tint);
    type.Field("m_Mask", &Door::m_Mask);
    type.Field("m_Stats", &Door::m_Stats);
}
