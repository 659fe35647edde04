/*
 * Animates a gem counter from the wallet's updates during a bonus level. The level state opens and
 * closes the wallet subscription, each update shows the label if needed and starts a count-up, and
 * the shop's closing hides it. Two count fields carry the animation: the number a count starts
 * from and the number now displayed, which lets a new count take over from an interrupted one.
 */
#include "ui/gems/collected_gem_label.h"

#include <algorithm>
#include <string>

#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/level_complete/result_companions.h"

namespace Corvale::UI {

using Managers::LevelStates;

namespace {

// A missing wallet reads as 0, so the count code needs no null check of its own.
int CollectedCount() {
    const Environment::GemManager* wallet = Environment::GemManager::Instance();
    return wallet ? wallet->CollectedGemCount() : 0;
}

}  // namespace

ENGINE_DEFINE_TYPE(CollectedGemLabel, "CollectedGemLabel") {
    type.Field("m_Text", &CollectedGemLabel::m_Text);
    type.Field("m_CanvasGroup", &CollectedGemLabel::m_CanvasGroup);
    type.Property("IsShown", &CollectedGemLabel::IsShown);
    type.Method("Show", &CollectedGemLabel::Show);
    type.Method("Hide", &CollectedGemLabel::Hide);
}

void CollectedGemLabel::OnCreate() {
    const Environment::LevelSpecifics* perLevel = Environment::LevelSpecifics::Instance();
    // On other levels no listener is added, so no later handler here runs by itself.
    if (!perLevel || !perLevel->m_IsBonusLevel) return;
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.Get()) {
        group->gameObject().SetActive(true);
    } else {
        engine::Log::Error("CollectedGemLabel '{}' has no canvas group (m_CanvasGroup)", Name());
    }
    if (!m_Text) engine::Log::Error("CollectedGemLabel '{}' has no text (m_Text)", Name());
    if (Managers::LevelState* level = Managers::LevelState::Instance()) {
        level->LevelStateChanged.Add(*this,
                                     [this](LevelStates state) { OnLevelStateChanged(state); });
    } else {
        engine::Log::Error("CollectedGemLabel '{}': no level state to follow", Name());
    }
}

void CollectedGemLabel::OnLevelStateChanged(LevelStates state) {
    if (state == LevelStates::LevelStarted) {
        Environment::GemManager* wallet = Environment::GemManager::Instance();
        if (!wallet) {
            engine::Log::Error("CollectedGemLabel '{}': no gem wallet to follow", Name());
            return;
        }
        // Without this, a repeated LevelStarted would leave two subscriptions and every update
        // would start the count twice.
        _countUpdates.Disconnect();
        _countUpdates = wallet->CollectedGemCountUpdated.Add(*this, [this] { OnCountUpdated(); });
    } else if (state == LevelStates::LevelCompleted) {
        _countUpdates.Disconnect();
        HideWhenTheShopCloses();
    }
}

void CollectedGemLabel::HideWhenTheShopCloses() {
    // The slot is a callable that may be empty, so it is tested before the call.
    if (!ResultCompanions::ListenToBonusShopClosed) {
        engine::Log::Warning("CollectedGemLabel '{}': no bonus-level shop; the counter stays",
                             Name());
        return;
    }
    _hideOnShopClosed = true;
    const engine::Ref<CollectedGemLabel> self(this);
    ResultCompanions::ListenToBonusShopClosed(*this, [self] {
        CollectedGemLabel* label = self.Get();
        // The flag lets only the first closing hide the label; later ones find it cleared and do
        // nothing.
        if (!label || !label->_hideOnShopClosed) return;
        label->_hideOnShopClosed = false;
        label->Hide();
    });
}

void CollectedGemLabel::OnCountUpdated() {
    if (!_shown) Show();
    CountUp();
}

void CollectedGemLabel::CountUp() {
    if (_tweener.IsActive()) {
        // An interrupted count resumes from the number on display. If a count from 0 to 30 stands
        // at 12 when the next gem arrives, the new one starts at 12 instead of jumping back to 0.
        _lastGemCount = _inProgressGemCount;
        _tweener.Kill();
    }
    // Three new gems give 3 / 15 = 0.2, so the count lasts 0.2 x 0.2 + 0.05 = 0.09 s. From 15 gems
    // on it is capped at 0.25 s.
    const float steps = static_cast<float>(CollectedCount() - _lastGemCount) / kGemsPerCountStep;
    const double seconds = steps < 0
                               ? kCountBaseSeconds
                               : std::min(steps, 1.0f) * kCountExtraSeconds + kCountBaseSeconds;
    const engine::Ref<CollectedGemLabel> self(this);
    _tweener =
        engine::Tweens::Float(
            0, 1, seconds,
            [self](float v) {
                CollectedGemLabel* label = self.Get();
                if (!label) return;
                const int last = label->_lastGemCount;
                // The target is read from the wallet at every step, not captured. The cast drops
                // the fraction: from 4 towards 9 at v = 0.5 the value is 6.5 and 6 is shown.
                label->_inProgressGemCount =
                    static_cast<int>(last + v * static_cast<float>(CollectedCount() - last));
                if (engine::Text* text = label->m_Text.Get()) {
                    text->SetText("<sprite=0> +" + std::to_string(label->_inProgressGemCount));
                }
            })
            .SetEase(engine::Ease::Linear)
            .SetTarget(*this)
            .OnComplete([self] {
                // A finished tween is no longer active, so the next CountUp skips its hand-over;
                // the starting number has to be moved on here.
                if (CollectedGemLabel* label = self.Get()) label->_lastGemCount = CollectedCount();
            });
}

void CollectedGemLabel::Show() {
    Fade(1);
    _shown = true;
}

void CollectedGemLabel::Hide() {
    _shown = false;
    Fade(0);
}

void CollectedGemLabel::Fade(float alpha) {
    // Show and Hide share this handle, so a fade in and a fade out never drive the alpha together.
    _showTween.Kill();
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.Get()) {
        _showTween = Pellbrook::UI::UITweens::Fade(*group, alpha, kFadeSeconds);
    }
}

}  // namespace Corvale::UI
