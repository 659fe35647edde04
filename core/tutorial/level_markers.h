/*
 * Defines empty components whose presence is the whole setting: they hold no data and override
 * nothing. A switch is therefore read by looking for the component's type, and a level is changed
 * by adding or removing the component.
 */
#pragma once
// Marker components placed beside LevelSpecifics; each turns one level switch on.
#include "engine/core/behaviour.h"

namespace Corvale::Tutorial {

class DisableSuspectAbility final : public engine::Behaviour {
    ENGINE_TYPE(DisableSuspectAbility, engine::Behaviour)
};

class DisableImposterTimer final : public engine::Behaviour {
    ENGINE_TYPE(DisableImposterTimer, engine::Behaviour)
};

class ImposterWaitsForASuspect final : public engine::Behaviour {
    ENGINE_TYPE(ImposterWaitsForASuspect, engine::Behaviour)
};

class ImposterWaitsLongerInitially final : public engine::Behaviour {
    ENGINE_TYPE(ImposterWaitsLongerInitially, engine::Behaviour)
};

class ImposterTeleportsToConnectedAreaOnly final : public engine::Behaviour {
    ENGINE_TYPE(ImposterTeleportsToConnectedAreaOnly, engine::Behaviour)
};

}  // namespace Corvale::Tutorial
