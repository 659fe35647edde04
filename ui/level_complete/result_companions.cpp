/*
 * Hands each request of the result screens to the slot that a companion has filled, and settles
 * the request here when the slot is empty. A completion handed to a filled slot is the companion's
 * to run; for an empty slot it runs before the call returns, so a screen's next step can start
 * inside its own request. FollowBonusShop is the exception and reports the empty slot by its
 * result. A set shared by the operations keeps the warnings to one per companion.
 */
#include "ui/level_complete/result_companions.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/log.h"

namespace Corvale::UI {

namespace {

// Built on first use, so it doesn't depend on the order of static initialisation; std::less<>
// allows a lookup by string_view without building a string.
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

// Logs, once per process and companion, that it is absent and what happens instead.
void WarnAbsent(std::string_view companion, std::string_view instead) {
    // Only the companion's name is the key: ChestRoomsShowsUp and OpenChestRoom both pass "chest
    // room", so whichever meets the empty slot first warns for both.
    if (Warned().contains(companion)) return;
    Warned().emplace(companion);
    engine::Log::Warning("Result screens: no {}; {}", companion, instead);
}

}  // namespace

void ResultCompanions::ShowGiftMeter(Done done) {
    if (ShowGiftProgress) {
        ShowGiftProgress(std::move(done));
        return;
    }
    WarnAbsent("gift meter", "the reward count follows at once");
    if (done) done();
}

// An empty slot passes silently here, since ShowGiftMeter warns for the same companion.
void ResultCompanions::HideGiftMeter(Done done) {
    if (HideGiftProgress) {
        HideGiftProgress(std::move(done));
        return;
    }
    if (done) done();
}

bool ResultCompanions::ChestRoomShowsUp() {
    if (ChestRoomWillShowUp) return ChestRoomWillShowUp();
    WarnAbsent("chest room", "it never shows up");
    return false;
}

void ResultCompanions::OpenChestRoom(Done done) {
    if (ShowChestRoom) {
        ShowChestRoom(std::move(done));
        return;
    }
    WarnAbsent("chest room", "it never shows up");
    if (done) done();
}

// On false, `closed` has been dropped and will not run, so the caller has to go on by itself.
bool ResultCompanions::FollowBonusShop(const engine::Object& owner, Done closed) {
    if (ListenToBonusShopClosed) {
        ListenToBonusShopClosed(owner, std::move(closed));
        return true;
    }
    WarnAbsent("bonus-level shop", "a won bonus level goes on at once");
    return false;
}

void ResultCompanions::OfferAnotherBonusLevel(Done done) {
    if (ShowAnotherBonusLevelOffer) {
        ShowAnotherBonusLevelOffer(std::move(done));
        return;
    }
    WarnAbsent("extra-bonus offer", "the next level loads");
    if (done) done();
}

void ResultCompanions::ShowMissionBar() {
    if (ShowMissionBarOnFailed) {
        ShowMissionBarOnFailed();
        return;
    }
    WarnAbsent("mission bar", "nothing is shown with the retry offer");
}

bool ResultCompanions::InstantReviveEquipped() {
    if (HasUnconsumedInstantRevive) return HasUnconsumedInstantRevive();
    WarnAbsent("power-up inventory", "no instant revive is equipped");
    return false;
}

void ResultCompanions::ExitLevel(Done done) {
    if (ExitPlayer) {
        ExitPlayer(std::move(done));
        return;
    }
    WarnAbsent("player exit sequence", "the exit completes at once");
    if (done) done();
}

void ResultCompanions::ResetForTests() {
    ShowGiftProgress = nullptr;
    HideGiftProgress = nullptr;
    ChestRoomWillShowUp = nullptr;
    ShowChestRoom = nullptr;
    ListenToBonusShopClosed = nullptr;
    ShowAnotherBonusLevelOffer = nullptr;
    ShowMissionBarOnFailed = nullptr;
    HasUnconsumedInstantRevive = nullptr;
    ExitPlayer = nullptr;
    Warned().clear();
}

}  // namespace Corvale::UI
