/*
 * Answers the advert question by testing conditions in turn, the first failure giving false; the
 * level entry is checked for null before its play type is read.
 */
#include "ui/bonus/bonus_level_ads_play_ui.h"

#include "characters/game_switches.h"
#include "core/level_management/level_manager.h"
#include "ui/role_picker/level_facts.h"

namespace Corvale::UI {

bool BonusLevelAdsPlayUI::DoNeedToWatchAdsToPlay() {
    if (!Character::SwitchOn(&Managers::GameConfigABTest::isBonusLevelRV)) return false;
    if (!LevelFacts::IsBonusLevel()) return false;
    if (LevelManagement::LevelManager::IsPlayingUntrackedLevel()) return false;
    const LevelManagement::LevelData* level = LevelFacts::CurrentLevel();
    return level && level->PlayType == LevelManagement::PlayType::Fresh;
}

}  // namespace Corvale::UI
