#pragma once
// The character kinds an NPC spawn point describes: the crewmate's kind and
// the skin it wears. Both are plain data of the characters (their values are
// a stored format); they sit here until the character data holds them.
#include "engine/core/enum_info.h"

namespace Corvale::Character::Roles {

enum class CrewmateType {
    Regular = 0,
    AlwaysAggro = 1,
    Shield = 2,
    Ranged = 3,
    BonusGem = 4,
    BonusFollow = 5
};
ENGINE_ENUM(CrewmateType)

}  // namespace Corvale::Character::Roles

namespace Corvale::Character::Skins {

// The names form saved keys. CreateNew (0) means no skin.
enum class Skin {
    CreateNew = 0,
    Devil = 1,
    Punk2 = 2,
    FemaleDoctor = 3,
    Punk = 4,
    CasualGirl = 5,
    Nurse = 6,
    OfficeLady = 7,
    PoliceLady = 8,
    Ruvel = 9,
    Rocker = 10,
    Sheriff = 11,
    Afro = 12,
    Don = 13,
    SportsGirl = 14,
    Pinky = 15,
    BusinessLady = 16,
    Punk3 = 17,
    Nun = 18,
    FemaleGranny = 19,
    Police = 20,
    Priest = 21,
    Worker = 22,
    Rancher = 23,
    Soldier = 24,
    SecurityGuard = 25,
    FemaleModel = 26,
    FemaleJogger = 27,
    FemaleLatino = 28,
    CoolGirl = 29,
    Traveller = 30,
    Grandpa = 31,
    OfficeWorkerB = 32,
    Student = 33,
    FemaleStudent = 34,
    FemaleOfficeWorker = 35,
    FemalePunk = 36,
    FemalePilot = 37,
    Bonus = 38,
    DevilNew = 39,
    Morbrand = 40,
    Skulvane = 41,
    DevilNewFemale = 42,
    TessarineDevil = 43,
    TessarineM1 = 44,
    TessarinePunk2 = 45,
    TessarineFDoctor = 46,
    TessarineF2 = 47,
    TessarineF3 = 48,
    TessarineFNurse = 49,
    TessarineF4 = 50,
    TessarineF5 = 51,
    TessarineF7 = 52,
    TessarineF6 = 53,
    TessarineM2 = 54,
    TessarineM3 = 55,
    TessarineM4 = 56,
    TessarineM5 = 57,
    TessarineM6 = 58,
    Trooper = 59,
    AssistantDevil = 60,
    Santa = 61
};
ENGINE_ENUM(Skin)

}  // namespace Corvale::Character::Skins
