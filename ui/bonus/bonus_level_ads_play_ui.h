#pragma once
// BonusLevelAdsPlayUI: the advert gate in front of a bonus level. Here only its
// question, which the start gate asks when the role is picked: does this level
// wait for a rewarded advert before it can be started?
namespace Corvale::UI {

class BonusLevelAdsPlayUI {
public:
    // True when the remote switch isBonusLevelRV is on, the level scene is a
    // bonus level, the level is tracked (not an extra one) and the current
    // level entry is played Fresh. Without level settings or a current entry:
    // false.
    static bool DoNeedToWatchAdsToPlay();
};

}  // namespace Corvale::UI
