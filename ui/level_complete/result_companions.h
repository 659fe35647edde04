#pragma once
// The screens that close a level hand over to companions that are built
// separately: the gift meter, the chest room, the bonus-level shop and its
// extra-bonus offer, the mission bar, the power-up inventory and the player's
// exit sequence. Each companion fills its slot here when it is created and
// clears it when it goes. While a slot is empty the result screens take the
// branch that needs nothing of the companion, and warn once per process:
// - gift meter: the reward count follows at once;
// - chest room: never shows up;
// - bonus shop: a won bonus level goes on at once, as if the shop had closed;
// - extra-bonus offer: the next level loads;
// - mission bar: nothing is shown with the retry offer;
// - power-ups: no instant revive is equipped;
// - player exit: the exit completes at once.
#include <functional>

#include "engine/core/object.h"

namespace Corvale::UI {

struct ResultCompanions {
    using Done = std::function<void()>;

    // The gift meter: shows the progress, then hides; each runs `done` at its end.
    static inline std::function<void(Done done)> ShowGiftProgress;
    static inline std::function<void(Done done)> HideGiftProgress;
    // The chest room: whether it opens after this level (three keys held), and
    // opening it with `done` as its completion.
    static inline std::function<bool()> ChestRoomWillShowUp;
    static inline std::function<void(Done done)> ShowChestRoom;
    // The bonus-level shop: runs `closed` (bound to `owner`) each time it closes.
    static inline std::function<void(const engine::Object& owner, Done closed)>
        ListenToBonusShopClosed;
    // The offer of another bonus level, with `done` as its completion.
    static inline std::function<void(Done done)> ShowAnotherBonusLevelOffer;
    // The mission bar shown beside the failure screen's retry offer.
    static inline std::function<void()> ShowMissionBarOnFailed;
    // Whether an instant revive is equipped and not used yet.
    static inline std::function<bool()> HasUnconsumedInstantRevive;
    // The player's exit sequence, `done` running when it ends.
    static inline std::function<void(Done done)> ExitPlayer;

    // The operations the screens call: each uses its slot, or takes the
    // branch above (warned once) while the slot is empty.
    static void ShowGiftMeter(Done done);
    static void HideGiftMeter(Done done);
    static bool ChestRoomShowsUp();
    static void OpenChestRoom(Done done);
    // False (and nothing subscribed) without a bonus shop.
    static bool FollowBonusShop(const engine::Object& owner, Done closed);
    static void OfferAnotherBonusLevel(Done done);
    static void ShowMissionBar();
    static bool InstantReviveEquipped();
    static void ExitLevel(Done done);

    // Every slot empty and every warning forgotten (tests).
    static void ResetForTests();
};

}  // namespace Corvale::UI
