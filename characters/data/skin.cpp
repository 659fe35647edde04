/*
 * Gives the engine's enum info the names of the character skins, the type the player controller's
 * ChangeSkin takes.
 */
#include "characters/data/skin.h"

namespace Corvale::Character::Skins {
// The list is neither alphabetical nor grouped: Punk2 comes before Punk, with Punk3 much further
// on, and DevilNew stands far from Devil. Look a skin up by its full name, not by its neighbours.
ENGINE_DEFINE_ENUM(Skin, "Skin", CreateNew, Devil, Punk2, FemaleDoctor, Punk, CasualGirl, Nurse,
                   OfficeLady, PoliceLady, Ruvel, Rocker, Sheriff, Afro, Don, SportsGirl, Pinky,
                   BusinessLady, Punk3, Nun, FemaleGranny, Police, Priest, Worker, Rancher, Soldier,
                   SecurityGuard, FemaleModel, FemaleJogger, FemaleLatino, CoolGirl, Traveller,
                   Grandpa, OfficeWorkerB, Student, FemaleStudent, FemaleOfficeWorker, FemalePunk,
                   FemalePilot, Bonus, DevilNew, Morbrand, Skulvane, DevilNewFemale, TessarineDevil,
                   TessarineM1, TessarinePunk2, TessarineFDoctor, TessarineF2, TessarineF3,
                   TessarineFNurse, TessarineF4, TessarineF5, TessarineF7, TessarineF6, TessarineM2,
                   TessarineM3, TessarineM4, TessarineM5, TessarineM6, Trooper, AssistantDevil,
                   Santa)
}  // namespace Corvale::Character::Skins
