/*
 * Publishes one level's settings through the scene instance and reads the marker components once,
 * at creation. Code that asks for a switch before OnCreate has run sees only its default, which is
 * why the class sets an early execution order. Markers added later have no effect, because nothing
 * looks for them again.
 */
#include "core/environment/level_specifics.h"

#include "core/tutorial/level_markers.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"

namespace Corvale::Environment {

LevelSpecifics* LevelSpecifics::Instance() {
    return engine::SceneInstance<LevelSpecifics>::Get();
}

void LevelSpecifics::OnCreate() {
    // The newest level takes over the instance, so readers get its settings even if an older one
    // still exists.
    engine::SceneInstance<LevelSpecifics>::Claim(*this, engine::InstancePolicy::LatestWins);
    using namespace Tutorial;
    // A marker can only set its switch to true; no branch here clears one.
    if (GetComponent<Tutorial::DisableSuspectAbility>()) _disableSuspectAbility = true;
    if (GetComponent<Tutorial::DisableImposterTimer>()) _disableImposterTimer = true;
    if (GetComponent<ImposterWaitsForASuspect>()) _imposterWaitsForASuspect = true;
    if (GetComponent<ImposterWaitsLongerInitially>()) _imposterWaitsLongerInitially = true;
    if (GetComponent<ImposterTeleportsToConnectedAreaOnly>()) _teleportInConnectedAreaOnly = true;
}

void LevelSpecifics::OnDestroy() {
    engine::SceneInstance<LevelSpecifics>::Release(*this);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::LevelSpecifics, "LevelSpecifics") {
    using Corvale::Environment::LevelSpecifics;
    type.Field("m_TotalNPC", &LevelSpecifics::m_TotalNPC);
    type.Field("m_KeepSameForAutoKillMode", &LevelSpecifics::m_KeepSameForAutoKillMode);
    type.Field("m_NpcTaskRepeatLimit", &LevelSpecifics::m_NpcTaskRepeatLimit);
    type.Field("m_IsTutorialLevel", &LevelSpecifics::m_IsTutorialLevel);
    type.Field("m_TutorialType", &LevelSpecifics::m_TutorialType);
    type.Field("m_DevilLongCoolDown", &LevelSpecifics::m_DevilLongCoolDown);
    type.Field("m_IsBonusLevel", &LevelSpecifics::m_IsBonusLevel);
    // The switches are registered through const getters, not as fields like the authored settings
    // above, so their values are set in code alone.
    type.Property("DisableSuspectAbility", &LevelSpecifics::DisableSuspectAbility);
    type.Property("DisableImposterTimer", &LevelSpecifics::DisableImposterTimer);
    type.Property("ShouldImposterWaitsForASuspect",
                  &LevelSpecifics::ShouldImposterWaitsForASuspect);
    type.Property("ShouldImposterWaitsLongerInitially",
                  &LevelSpecifics::ShouldImposterWaitsLongerInitially);
    type.Property("ShouldImposterTeleportInConnectedAreaOnly",
                  &LevelSpecifics::ShouldImposterTeleportInConnectedAreaOnly);
}
