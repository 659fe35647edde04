/*
 * Registers SkinRoot with its two hand mounts as named fields of the type.
 */
#include "characters/skins/skin_root.h"

ENGINE_DEFINE_TYPE(Corvale::Character::Skins::SkinRoot, "SkinRoot") {
    using Corvale::Character::Skins::SkinRoot;
    type.Field("m_RightHandContainer", &SkinRoot::m_RightHandContainer);
    type.Field("m_LeftHandContainer", &SkinRoot::m_LeftHandContainer);
}
