/*
 * Registers the marker components with the engine, each under its own class name. The bodies are
 * empty because the markers have no fields to describe.
 */
#include "core/tutorial/level_markers.h"

ENGINE_DEFINE_TYPE(Corvale::Tutorial::DisableSuspectAbility, "DisableSuspectAbility") {}
ENGINE_DEFINE_TYPE(Corvale::Tutorial::DisableImposterTimer, "DisableImposterTimer") {}
ENGINE_DEFINE_TYPE(Corvale::Tutorial::ImposterWaitsForASuspect, "ImposterWaitsForASuspect") {}
ENGINE_DEFINE_TYPE(Corvale::Tutorial::ImposterWaitsLongerInitially,
                   "ImposterWaitsLongerInitially") {}
ENGINE_DEFINE_TYPE(Corvale::Tutorial::ImposterTeleportsToConnectedAreaOnly,
                   "ImposterTeleportsToConnectedAreaOnly") {}
