/*
 * Builds the LocalKey enumeration from a single macro list, which the source file expands again
 * for the names and values it registers, so the three cannot drift apart. Code picks a LocalKey,
 * and LocalKeyName yields the text to look up. To add a key, append a line with the next free
 * number, raise kLocalKeyCount, and point the static assertion in the source file at the new last
 * key.
 */
#pragma once
// LocalKey: the keys of the player-facing texts that code names. The key sent
// to the string service is the value's name; the numbers are a stored format
// and never change.
#include <string>

#include "engine/core/enum_info.h"

namespace Corvale::Managers::Localization {

// X(name, value) for every key, in value order.
// clang-format off
#define CORVALE_LOCAL_KEYS(X) \
    X(null_string, 0) \
    X(mission, 1) \
    X(level, 2) \
    X(level_completed_w_param, 3) \
    X(mission_completed, 4) \
    X(protector, 5) \
    X(devil, 6) \
    X(play_as, 7) \
    X(pick_random, 8) \
    X(kill, 9) \
    X(suspect, 10) \
    X(exit, 11) \
    X(vent, 12) \
    X(drag_to_move, 13) \
    X(mystery_gift, 14) \
    X(mission_reward, 15) \
    X(reward, 16) \
    X(collect_x, 17) \
    X(no_thanks, 18) \
    X(claim, 19) \
    X(revive, 20) \
    X(replay, 21) \
    X(skip, 22) \
    X(continue_text, 23) \
    X(lose_progress, 24) \
    X(retry, 25) \
    X(kill_everyone, 26) \
    X(catch_the_devil, 27) \
    X(hide, 28) \
    X(dead_body_reported, 29) \
    X(catch_him, 30) \
    X(devil_teleported_away, 31) \
    X(innocent_suspected, 32) \
    X(devil_detected, 33) \
    X(instant_revived, 34) \
    X(double_kill, 35) \
    X(triple_kill, 36) \
    X(rampage, 37) \
    X(perfect_guess, 38) \
    X(you_are_the_w_param, 39) \
    X(kill_to_win, 40) \
    X(catch_to_win, 41) \
    X(bonus_level, 42) \
    X(collect_gem_to_win, 43) \
    X(shop, 44) \
    X(chest_room, 45) \
    X(best_prize, 46) \
    X(close, 47) \
    X(need_key, 48) \
    X(choose_powerups, 49) \
    X(only_for_current_mission, 50) \
    X(earn_w_param, 51) \
    X(health_low_medkit, 52) \
    X(free, 53) \
    X(critical_health, 54) \
    X(common, 55) \
    X(rare, 56) \
    X(epic, 57) \
    X(watch_ads_unlock, 58) \
    X(random_unlock, 59) \
    X(watch_ads, 60) \
    X(unlock_new_ability, 61) \
    X(only_for_protector, 62) \
    X(suspect_to_find_devil, 63) \
    X(armour_vest, 64) \
    X(med_kit, 65) \
    X(bandage, 66) \
    X(devil_footsteps, 67) \
    X(earn_gem, 68) \
    X(faster_suspect, 69) \
    X(heal_on_kill, 70) \
    X(hide_as_object, 71) \
    X(extra_life, 72) \
    X(revive_crewmate, 73) \
    X(silent_kill, 74) \
    X(speed_boost, 75) \
    X(visibility_increase, 76) \
    X(vent_tutorial, 77) \
    X(camera_see_devil, 78) \
    X(beware_of_lasers, 79) \
    X(hide_n_wait, 80) \
    X(find_keycard, 81) \
    X(turret, 82) \
    X(laser, 83) \
    X(keycard, 84) \
    X(chest, 85) \
    X(key, 86) \
    X(settings, 87) \
    X(sound, 88) \
    X(haptic, 89) \
    X(vibration, 90) \
    X(beware_of_turret, 91) \
    X(try_portal, 92) \
    X(disable_laser, 93) \
    X(wait_for_kill_cooldown, 94) \
    X(become_invisible, 95) \
    X(dont_seen_after_kill, 96) \
    X(now_can_kill_again, 97) \
    X(collect, 98) \
    X(world, 99) \
    X(world_completed, 100) \
    X(mission_failed, 101) \
    X(start_again, 102) \
    X(restart, 103) \
    X(you_are_the, 104) \
    X(earn, 105) \
    X(level_completed, 106) \
    X(hide_tutorial, 107) \
    X(dont_get_caught, 108) \
    X(next, 109) \
    X(hide_n_wait_until_normal, 110) \
    X(lets_hide, 111) \
    X(need_more_gem, 112) \
    X(level_failed, 113) \
    X(level_w_param, 114) \
    X(devil_skin, 115) \
    X(buy, 116) \
    X(world_w_param, 117) \
    X(mission_w_param, 118) \
    X(use_vent, 119) \
    X(random, 120) \
    X(play, 121) \
    X(daily_objectives, 122) \
    X(secret_bonus_level, 123) \
    X(secret_mission, 124) \
    X(bonus_shop, 125) \
    X(pop_mystery_ballons, 126) \
    X(pop, 127) \
    X(get_both, 128) \
    X(get_all, 129) \
    X(save_all_hostages, 130) \
    X(pause, 131) \
    X(home, 132) \
    X(resume, 133) \
    X(boss_level, 134) \
    X(Both, 135) \
    X(general, 136) \
    X(no_internet, 137) \
    X(check_internet, 138) \
    X(level_up, 139) \
    X(upgrade, 140) \
    X(coming_soon, 141) \
    X(re_roll, 142) \
    X(player_another_bonus, 143) \
    X(yes, 144) \
    X(no, 145) \
    X(sure, 146) \
    X(cancel, 147)
// clang-format on

#define CORVALE_LOCAL_KEY_ENUMERATOR(name, value) name = value,
// Each list line becomes an enumerator with its number written out, so X(play, 121) turns into
// play = 121, and the comma left after the last one is legal. Because the numbers are explicit,
// moving a line does not renumber the others. The name doubles as the lookup key, so its spelling
// and case matter: Both is not the same key as both.
enum class LocalKey { CORVALE_LOCAL_KEYS(CORVALE_LOCAL_KEY_ENUMERATOR) };
#undef CORVALE_LOCAL_KEY_ENUMERATOR
// The source file supplies EngineEnumInfo for this enum, pairing names with values by their place
// in the list. The count below equals the largest value plus one, which matches the number of keys
// only while the values run from 0 without gaps or repeats. The static assertion compares the last
// key alone, so keep the numbering continuous when editing the list.
ENGINE_ENUM(LocalKey)

inline constexpr int kLocalKeyCount = 148;

// The key's name, as the string service knows it.
std::string LocalKeyName(LocalKey key);

}  // namespace Corvale::Managers::Localization
