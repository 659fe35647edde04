/*
 * Shows the gem wallet's balance and keeps its container as wide as the number needs. A refresh
 * reads the balance, then either writes it at once or runs a chain of pop, count and settle, each
 * step started by the end of the one before. The label shows itself on start and then follows
 * level state changes to hide or come back. The later steps hold a Ref and look the label up
 * again, so a label destroyed midway ends the chain quietly.
 */
#include "ui/gems/gem_label.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/environment/gem_manager.h"
#include "core/environment/level_specifics.h"
#include "core/level_management/level_manager.h"
#include "core/seams/revive_presentation_seam.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/helper.h"
#include "foundation/vibration/haptic_vibration.h"

namespace Corvale::UI {

namespace {

using Managers::LevelStates;

// Without a level manager or current level data the answer is false, so the label hides when play
// starts, as on an ordinary level.
bool IsPowerUpLevel() {
    const LevelManagement::LevelManager* levels = LevelManagement::LevelManager::Instance();
    const LevelManagement::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    return level && level->m_LevelType == LevelManagement::LevelType::PowerUp;
}

bool IsBonusLevel() {
    const Environment::LevelSpecifics* perLevel = Environment::LevelSpecifics::Instance();
    return perLevel && perLevel->m_IsBonusLevel;
}

// Returns a view into the caller's characters, valid only as long as they are. Text made only of
// whitespace gives an empty view; past that check a last non-blank character must exist, so the
// second search needs no test.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

ENGINE_DEFINE_TYPE(GemLabel, "GemLabel") {
    type.Field("m_GemText", &GemLabel::m_GemText);
    type.Field("m_AnimateToPosition", &GemLabel::m_AnimateToPosition);
    type.Field("m_LabelContainer", &GemLabel::m_LabelContainer);
    type.Method("UpdateText", &GemLabel::UpdateText);
    type.Method("SetCanvasSortOrder", &GemLabel::SetCanvasSortOrder);
    type.Method("ResetCanvasSortOrder", &GemLabel::ResetCanvasSortOrder);
}

GemLabel* GemLabel::Instance() {
    return engine::SceneInstance<GemLabel>::Get();
}

void GemLabel::OnCreate() {
    engine::SceneInstance<GemLabel>::Claim(*this, engine::InstancePolicy::LatestWins);
    UIPanel::OnCreate();
    // The order found here is what ResetCanvasSortOrder goes back to; without a canvas it stays 0.
    if (const engine::ui::Canvas* canvas = m_Canvas.Get()) {
        _initialCanvasSortOrder = canvas->m_SortingOrder;
    }
    if (!m_GemText) engine::Log::Error("GemLabel '{}' has no text (m_GemText)", Name());
    if (!m_LabelContainer) {
        engine::Log::Error("GemLabel '{}' has no container (m_LabelContainer)", Name());
    }
    // Captures no label: the instance is looked up when the hook runs, so it acts on the current
    // label and does nothing when there is none.
    Seams::RevivePresentationSeam::HideGemLabel = [] {
        if (GemLabel* label = Instance()) label->Hide();
    };
}

void GemLabel::OnStart() {
    Show();
    if (Managers::LevelState* level = Managers::LevelState::Instance()) {
        level->LevelStateChanged.Add(*this,
                                     [this](LevelStates state) { OnLevelStateChanged(state); });
    }
}

void GemLabel::OnDestroy() {
    engine::SceneInstance<GemLabel>::Release(*this);
}

void GemLabel::OnLevelStateChanged(LevelStates state) {
    if (state == LevelStates::LevelStarted && !IsPowerUpLevel()) {
        Hide();
    } else if (state == LevelStates::LevelCompleted && IsBonusLevel()) {
        Show();
    }
}

void GemLabel::Show() {
    // Written first so that the panel does not come up with an old number.
    UpdateText(false);
    UIPanel::Show();
}

// nullopt keeps a missing wallet apart from a real balance of 0, so UpdateText can leave the old
// text alone.
std::optional<int64_t> GemLabel::Balance() const {
    const Environment::GemManager* wallet = Environment::GemManager::Instance();
    if (!wallet) {
        engine::Log::Error("GemLabel '{}': no gem wallet to show", Name());
        return std::nullopt;
    }
    return wallet->TotalGem();
}

// Needs a non-null m_GemText, which UpdateText checks before calling. The parse must use up the
// whole trimmed text: " 120 " gives 120, while "1,200" stops at the comma and gives 0, as does a
// number too large for 64 bits.
int64_t GemLabel::ShownNumber() const {
    const std::string_view text = Trimmed(m_GemText->GetText());
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("GemLabel '{}': the text '{}' is not a number; counting from 0", Name(),
                           m_GemText->GetText());
        return 0;
    }
    return number;
}

void GemLabel::UpdateText(bool animate) {
    engine::Text* text = m_GemText.Get();
    const std::optional<int64_t> read = text ? Balance() : std::nullopt;
    if (!read) return;
    const int64_t balance = *read;
    if (!animate) {
        text->SetText(std::to_string(balance));
        FitContainer();
        return;
    }
    Pellbrook::Vibration::HapticVibration::TriggerMediumImpact();
    engine::Transform& textTransform = text->transform();
    engine::Tweens::Kill(textTransform);
    const engine::Ref<GemLabel> self(this);
    // The target balance is fixed at the call, but the starting number is read only when the pop
    // ends, so the count begins from whatever the text shows then.
    engine::Tweens::Scale(textTransform, kPopScale, kPopSeconds).OnComplete([self, balance] {
        GemLabel* label = self.Get();
        engine::Text* counted = label ? label->m_GemText.Get() : nullptr;
        if (!counted) return;
        Pellbrook::Utilities::Helper::AnimateNumberForText(
            *counted, label->ShownNumber(), balance, kCountSeconds, "", [self] {
                GemLabel* done = self.Get();
                engine::Text* settled = done ? done->m_GemText.Get() : nullptr;
                if (!settled) return;
                engine::Tweens::Scale(settled->transform(), 1.0f, kSettleSeconds)
                    .SetDelay(kSettleDelay);
                // Fitted only now, because the preferred width depends on the digits shown and the
                // final number is in place once the count ends.
                done->FitContainer();
            });
    });
}

// Compares with the container's present width, which may be partway through a resize. With a
// preferred width of 120 the target is 350: a container at 347 is left alone, one at 340 is
// resized.
void GemLabel::FitContainer() {
    engine::ui::RectTransform* container = m_LabelContainer.Get();
    const engine::Text* text = m_GemText.Get();
    if (!container || !text) return;
    const float target = text->PreferredWidth() + kContainerPadding;
    if (std::fabs(target - container->Size().x) < kResizeThreshold) return;
    _sizeTween.Kill();
    const engine::Ref<engine::ui::RectTransform> rect(container);
    _sizeTween = engine::Tweens::To([rect] { return rect->Size().x; },
                                    [rect](float width) {
                                        rect->SetSizeWithCurrentAnchors(
                                            engine::ui::RectAxis::Horizontal, width);
                                    },
                                    target, kResizeSeconds)
                     .SetTarget(*container);
}

engine::Vec3 GemLabel::GetAnimateToPosition() const {
    if (const engine::Transform* aim = m_AnimateToPosition.Get()) return aim->Position();
    engine::Log::Error("GemLabel '{}' has no aim point (m_AnimateToPosition)", Name());
    return transform().Position();
}

void GemLabel::SetCanvasSortOrder(int order) {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->SetSortingOrder(order);
}

void GemLabel::ResetCanvasSortOrder() {
    SetCanvasSortOrder(_initialCanvasSortOrder);
}

}  // namespace Corvale::UI
