/*
 * Defines the portal end's engine type, adding no members to it.
 */
#include "core/environment/portal_point.h"

ENGINE_DEFINE_TYPE(Corvale::Environment::PortalPoint, "PortalPoint") {}
