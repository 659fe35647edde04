#pragma once
// ShowBasedOnMode: shows an object of the level only for one role. From its
// creation on it hears every role pick of the level's role picker: on each
// pick m_ObjectToChange is activated when the picked role is m_ShowFor and
// deactivated otherwise (so a level that announces the role twice applies the
// second pick). A missing m_ObjectToChange is logged at each pick.
#include "core/managers/game_mode.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"

namespace Corvale::Environment {

class ShowBasedOnMode : public engine::Behaviour {
    ENGINE_TYPE(ShowBasedOnMode, engine::Behaviour)
public:
    // Authored.
    Managers::GameModes m_ShowFor = Managers::GameModes::UnSet;
    engine::Ref<engine::GameObject> m_ObjectToChange;

    void OnGameModePicked(Managers::GameModes mode);

protected:
    void OnCreate() override;
};

}  // namespace Corvale::Environment
