#pragma once
// GemManager: the gem wallet and the pool of gem visuals in one object. It is
// a companion of the application object, kept across scene loads with it; the
// first wallet created is the instance, and any later one deactivates and
// destroys its own object.
//
// Wallet:
// - The balance (TotalGem) is loaded at creation from "GemInAccount"; while
//   nothing is stored it is m_GemData's starting amount and nothing is
//   written until it first changes. A stored value below 0 reads 0.
// - AddGemsToAccount and DeductGemFromAccount take the amount's absolute
//   value (|INT32_MIN| counts as INT32_MAX). A credit saturates at INT32_MAX,
//   a debit stops at 0. Each stores the new balance and reports soft-currency
//   income or outcome to the publisher with the amount taken (the full one,
//   also when a debit stopped at 0), the balance before and the source tag.
//   Neither raises an event: the callers refresh the gem label.
//
// Level count (CollectedGemCount): gems collected in the current level and
// not yet banked. Only AddGemToCollection (which a gem's arrival calls)
// raises CollectedGemCountUpdated; clearing, multiplying, banking and the
// level-load reset raise nothing. Sums and products saturate at the int range.
//
// Pool: when it starts it fills its pool (PoolManager), moves its own object
// to (0, -100, 0) out of sight and follows GameController.LevelLoaded: every
// level load recalls every gem and sets the level count to 0.
// - SpawnGems scatters `count` gems (at least one) from a point: gem i hops
//   towards the world forward axis turned about the up axis by
//   r + i x 360 / count degrees, r drawn uniformly in [0, 360 / count]; the
//   first carries the whole value, the others 0.
// - SpawnGem flies one gem worth 1 straight into the player along a curve.
#include <string_view>

#include "core/environment/gem_data.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "engine/math/vec3.h"
#include "foundation/object_pool/pool_manager.h"

namespace Corvale::Environment {

class Gem;

class GemManager final : public Pellbrook::ObjectPool::PoolManager {
    ENGINE_TYPE(GemManager, Pellbrook::ObjectPool::PoolManager)
public:
    static constexpr std::string_view GemInAccountKey = "GemInAccount";

    // Source tags of the account operations.
    static constexpr std::string_view EVENT_LEVEL_EARN = "level_earn";
    static constexpr std::string_view EVENT_LEVEL_EARN_2X = "level_earn_2x";
    static constexpr std::string_view EVENT_LEVEL_EARN_5X = "level_earn_5x";
    static constexpr std::string_view EVENT_LEVEL_EARN_10X = "level_earn_10x";
    static constexpr std::string_view EVENT_MISSION_REWARD = "mission_reward";
    static constexpr std::string_view EVENT_MISSION_REWARD_3X = "mission_reward_3x";
    static constexpr std::string_view EVENT_GIFT_BOX = "gift_box";
    static constexpr std::string_view EVENT_CHEST_BOX = "chest_box";
    static constexpr std::string_view EVENT_POWER_UP_EARN = "powerup_earn";
    static constexpr std::string_view EVENT_POWER_UP_GEM_EARN = "powerup_gem_earn";
    static constexpr std::string_view EVENT_SHOP_EARN = "shop_earn";
    static constexpr std::string_view EVENT_BONUS_SHOP_EARN = "bonus_shop_earn";
    static constexpr std::string_view EVENT_POWER_UP_SPEND = "powerup_spend";
    static constexpr std::string_view EVENT_SHOP_UNLOCK_COMMON_SPEND = "shop_common_unlock_spend";
    static constexpr std::string_view EVENT_SHOP_UNLOCK_RARE_SPEND = "shop_rare_unlock_spend";
    static constexpr std::string_view EVENT_SHOP_BUY = "shop_buy";

    // Where the wallet's object waits, out of sight.
    static constexpr engine::Vec3 kParkedPosition{0, -100, 0};

    // Authored.
    engine::Ref<GemData> m_GemData;
    // Shapes the upward hop of scattered gems (over the hop's time 0..1).
    engine::Curve m_YFalloffCurve;

    // The first wallet created, or nullptr.
    static GemManager* Instance();

    // Account ----------------------------------------------------------------
    void AddGemsToAccount(int amount, std::string_view source);
    void DeductGemFromAccount(int amount, std::string_view source);
    int TotalGem() const { return _totalGemInAccount; }
    int GetTotalGem() const { return _totalGemInAccount; }
    // The stored "GemInAccount" (below 0 reads 0), or the instance's starting
    // amount while nothing is stored.
    static int GetSavedGemCount();
    static void SaveData(int value);
    // Stores the smaller of the stored value and `max`; the balance in memory
    // stays as it is.
    static void ForcefullyClampGemCount(int max);

    // Level count -------------------------------------------------------------
    int CollectedGemCount() const { return _collectedGemCount; }
    void SetCollectedGemCount(int count) { _collectedGemCount = count; }
    void AddGemToCollection(int count);
    void ClearCollectedGem() { _collectedGemCount = 0; }
    void MultiplyCollectedGem(int multiplier);
    // Banks the level count as "level_earn", then sets it to 0.
    void AddCollectedGemToAccount();

    engine::Event<> CollectedGemCountUpdated;

    // Gem visuals -------------------------------------------------------------
    void SpawnGems(engine::Vec3 from, int count, int totalValue);
    void SpawnGem(engine::Vec3 from, float rotationDisplacement);

    const engine::Curve& YFalloffCurve() const { return m_YFalloffCurve; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // A free gem of the pool (nullptr, logged, when the pool hands out no gem).
    Gem* RetrieveGem();
    void OnLevelLoaded();

    int _totalGemInAccount = 0;
    int _collectedGemCount = 0;
};

}  // namespace Corvale::Environment
