/*
 * Keeps two gem totals and hands out the pooled gem visuals. Arriving gems add to the level count,
 * which AddCollectedGemToAccount later moves into the account; each account change is written to
 * the prefs at once and then reported to the publisher. Sums are done in 64 bits and limited on
 * the way back to int, so large amounts stop at the limit. Loading a level recalls the visuals and
 * clears the level count but leaves the account alone.
 */
#include "core/environment/gem_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/environment/gem.h"
#include "core/managers/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"
#include "engine/services/prefs.h"
#include "engine/services/publisher.h"
#include "foundation/utilities/random_number.h"

namespace Corvale::Environment {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();

// The amount an account operation takes: |amount|, at most INT32_MAX.
int64_t AmountTaken(int amount) {
    // Widening before the minus sign matters for the lowest int, whose positive value does not fit
    // in 32 bits; it ends up as 2147483647.
    return std::min(amount < 0 ? -static_cast<int64_t>(amount) : amount, kMaxInt);
}

// Saturates where a plain cast could wrap: 3000000000 becomes 2147483647.
int ToInt(int64_t value) {
    return static_cast<int>(std::clamp(value, kMinInt, kMaxInt));
}

}  // namespace

GemManager* GemManager::Instance() {
    return engine::SceneInstance<GemManager>::Get();
}

void GemManager::OnCreate() {
    // The claim comes first because GetSavedGemCount below finds the starting balance through
    // Instance(). A second wallet leaves here before it loads anything.
    if (!engine::SceneInstance<GemManager>::Claim(*this, engine::InstancePolicy::FirstWins)) {
        gameObject().SetActive(false);
        world().Destroy(gameObject());
        return;
    }
    if (!m_GemData) {
        engine::Log::Error("GemManager '{}': m_GemData is not set; the starting balance is {}",
                           Name(), GemData::kStartingEarning);
    }
    _collectedGemCount = 0;
    _totalGemInAccount = GetSavedGemCount();
}

void GemManager::OnStart() {
    FillPool();
    transform().SetPosition(kParkedPosition);
    if (Managers::GameController* game = Managers::GameController::Instance()) {
        game->LevelLoaded.Add(*this, [this] { OnLevelLoaded(); });
    } else {
        engine::Log::Error("GemManager '{}': no GameController; level loads do not recall the gems",
                           Name());
    }
}

void GemManager::OnDestroy() {
    engine::SceneInstance<GemManager>::Release(*this);
}

void GemManager::OnLevelLoaded() {
    // Recalling stops gems still in flight, so none from the previous level can pay into the new
    // count.
    RecallAll();
    _collectedGemCount = 0;
}

// Account --------------------------------------------------------------------

void GemManager::AddGemsToAccount(int amount, std::string_view source) {
    const int64_t taken = AmountTaken(amount);
    const int before = _totalGemInAccount;
    _totalGemInAccount = ToInt(std::clamp<int64_t>(before + taken, 0, kMaxInt));
    SaveData(_totalGemInAccount);
    // The report carries the full amount and the balance before the change, even when the limit
    // cut the sum short.
    engine::Publisher().SoftCurrencyIncome(static_cast<int>(taken), before, source);
}

void GemManager::DeductGemFromAccount(int amount, std::string_view source) {
    const int64_t taken = AmountTaken(amount);
    const int before = _totalGemInAccount;
    // The balance stops at 0: taking 50 from 30 leaves 0, while the report below still says 50. A
    // caller that must refuse such a purchase has to check the balance first.
    _totalGemInAccount = ToInt(std::max<int64_t>(before - taken, 0));
    SaveData(_totalGemInAccount);
    engine::Publisher().SoftCurrencyOutcome(static_cast<int>(taken), before, source);
}

int GemManager::GetSavedGemCount() {
    int saved = GemData::kStartingEarning;
    // A saved balance wins, even one of 0; then comes the asset's starting amount, and last the
    // built-in 100 when there is no wallet or asset.
    if (engine::Prefs::HasKey(GemInAccountKey)) {
        saved = engine::Prefs::GetInt(GemInAccountKey, 0);
    } else if (const GemManager* wallet = Instance(); wallet && wallet->m_GemData) {
        saved = wallet->m_GemData->m_StartingEarning;
    }
    return std::max(saved, 0);
}

void GemManager::SaveData(int value) {
    engine::Prefs::SetInt(GemInAccountKey, value);
}

void GemManager::ForcefullyClampGemCount(int max) {
    // Lowers but never raises: with a max of 300, 500 becomes 300 and 200 stays 200. It writes in
    // either case, so a starting balance becomes a saved one.
    SaveData(std::min(GetSavedGemCount(), max));
}

// Level count ------------------------------------------------------------------

void GemManager::AddGemToCollection(int count) {
    _collectedGemCount = ToInt(static_cast<int64_t>(_collectedGemCount) + count);
    CollectedGemCountUpdated.Raise();
}

void GemManager::MultiplyCollectedGem(int multiplier) {
    _collectedGemCount = ToInt(static_cast<int64_t>(_collectedGemCount) * multiplier);
}

void GemManager::AddCollectedGemToAccount() {
    AddGemsToAccount(_collectedGemCount, EVENT_LEVEL_EARN);
    // Cleared after the transfer, so calling this twice does not pay the same gems again.
    _collectedGemCount = 0;
}

// Gem visuals ------------------------------------------------------------------

Gem* GemManager::RetrieveGem() {
    Pellbrook::ObjectPool::PoolableObject* pooled = RetrieveObject();
    Gem* gem = dynamic_cast<Gem*>(pooled);
    // An empty result from the pool passes through silently as null; only an object of the wrong
    // type is logged. Callers must handle null in both cases.
    if (pooled && !gem) {
        engine::Log::Error("GemManager '{}': the pool's template is not a Gem", Name());
    }
    return gem;
}

void GemManager::SpawnGems(engine::Vec3 from, int count, int totalValue) {
    // At least one gem is needed to carry the value, and a count of 0 would divide by zero below.
    count = std::max(count, 1);
    const float spacing = 360.0f / static_cast<float>(count);
    // A random start within one gap turns the whole ring but keeps it even: 4 gems starting at 30
    // degrees leave at 30, 120, 210 and 300.
    const float start = Pellbrook::Utilities::RandomNumber::GetNextRandomNumber(0.0f, spacing);
    for (int i = 0; i < count; ++i) {
        Gem* gem = RetrieveGem();
        if (!gem) return;
        // A reused gem keeps the flight settings of its last spawn, so both spawn methods set this
        // each time.
        gem->m_UseCurve = false;
        const float angle = start + static_cast<float>(i) * spacing;
        const engine::Vec3 direction =
            engine::Quat::AngleAxis(angle, engine::Vec3::Up()) * engine::Vec3::Forward();
        // The first gem carries the whole value and the rest carry 0, so the sum is exact without
        // splitting and stays right if the pool runs out after the first.
        gem->Spawn(from, direction, i == 0 ? totalValue : 0);
    }
}

void GemManager::SpawnGem(engine::Vec3 from, float rotationDisplacement) {
    Gem* gem = RetrieveGem();
    if (!gem) return;
    gem->m_UseCurve = true;
    gem->m_RotationDisplacement = rotationDisplacement;
    gem->SimpleSpawn(from, 1);
}

}  // namespace Corvale::Environment

ENGINE_DEFINE_TYPE(Corvale::Environment::GemManager, "GemManager") {
    using Corvale::Environment::GemManager;
    type.Field("m_GemData", &GemManager::m_GemData);
    type.Field("m_YFalloffCurve", &GemManager::m_YFalloffCurve);
    // These names let the level-count methods be reached by text, so renaming a method in code
    // need not change its key.
    type.Method("AddGemToCollection", &GemManager::AddGemToCollection);
    type.Method("ClearCollectedGem", &GemManager::ClearCollectedGem);
    type.Method("MultiplyCollectedGem", &GemManager::MultiplyCollectedGem);
    type.Method("AddCollectedGemToAccount", &GemManager::AddCollectedGemToAccount);
}
