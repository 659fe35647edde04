/*
 * Turns animation parameter names into integer hashes once, so that code can refer to a parameter
 * by a shared constant instead of repeating its text. Each constant depends only on the string
 * beside it, not on its own name.
 */
#pragma once
// Hashes of the animation parameter names the game sets. Four names are the
// same "Open" parameter of different animation sets, so they share a hash.
#include "engine/anim/animator.h"

namespace Corvale::Constants {

// The members are static inline, so all source files that include this header share one object per
// hash, and no separate definition is needed. The strings have to match the animation parameters
// exactly, including spaces and capitals, as in "Is Dead".
struct AnimHashes {
    // The text differs from the constant's name, so search the animation sets for
    // "LocomotionBlend".
    static inline const int REGULAR_LOCOMOTION = engine::Animator::StringToHash("LocomotionBlend");
    static inline const int PANIC = engine::Animator::StringToHash("Panic");
    static inline const int Is_DEAD = engine::Animator::StringToHash("Is Dead");
    static inline const int ALERTED = engine::Animator::StringToHash("Alerted");
    static inline const int POINT = engine::Animator::StringToHash("Point");
    static inline const int TALK = engine::Animator::StringToHash("Talk");
    static inline const int TIRED = engine::Animator::StringToHash("Tired");
    static inline const int PUNCH = engine::Animator::StringToHash("Punch");
    static inline const int REVIVED = engine::Animator::StringToHash("Revived");
    static inline const int GOT_PUNCHED = engine::Animator::StringToHash("Got Punched");
    static inline const int IS_CHASING = engine::Animator::StringToHash("Is Chasing");
    static inline const int KNOCKED_BACK = engine::Animator::StringToHash("Knocked Back");
    static inline const int PARKOUR = engine::Animator::StringToHash("Parkour");
    static inline const int PARKOUR_HIGH = engine::Animator::StringToHash("Parkour High");
    static inline const int WAVE = engine::Animator::StringToHash("Wave");
    static inline const int JUMP_STARTED = engine::Animator::StringToHash("Jump Started");
    static inline const int JUMP_LANDED = engine::Animator::StringToHash("Jump Landed");
    static inline const int SWORD_ATTACK = engine::Animator::StringToHash("Sword Attack");
    static inline const int WEAPON_TYPE = engine::Animator::StringToHash("Weapon Type");
    static inline const int ATTACK = engine::Animator::StringToHash("Attack");
    // Hashes "Weapon Aim", not "Aim".
    static inline const int AIM = engine::Animator::StringToHash("Weapon Aim");
    static inline const int SHIELD_UP = engine::Animator::StringToHash("Shield Up");
    // Equal in value to DOOR_OPEN, VENT_OPEN and CAGE_OPEN, so the hash alone cannot tell which
    // object is meant, and the four cannot serve as distinct keys or case labels.
    static inline const int CHEST_OPEN = engine::Animator::StringToHash("Open");
    static inline const int DOOR_OPEN = engine::Animator::StringToHash("Open");
    // The spelling is part of the key: changing it here alone would give a different hash.
    static inline const int VENT_PEAKING = engine::Animator::StringToHash("Peaking");
    static inline const int VENT_OPEN = engine::Animator::StringToHash("Open");
    // Here too the parameter is named differently from the constant: "Activate".
    static inline const int ALARM_LIGHT_ACTIVE = engine::Animator::StringToHash("Activate");
    static inline const int IS_FIRING = engine::Animator::StringToHash("Is Firing");
    static inline const int CAGE_OPEN = engine::Animator::StringToHash("Open");
};

}  // namespace Corvale::Constants
