/*
 * Plays a burst of gem icons that fly to the gem label, and credits the gems on a separate timer.
 * Init gathers the icons once, and Collect starts the animation and schedules first the credit,
 * then the caller's completion. The credit depends neither on the animation nor on the spawner, so
 * stopping or replacing the icon sequence does not change what is credited.
 */
#include "ui/gems/gem_collect_spawner.h"

#include <algorithm>
#include <utility>

#include "core/environment/gem_manager.h"
#include "core/managers/audio_controller.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/ui_tweens.h"
#include "ui/gems/gem_label.h"

namespace Corvale::UI {

namespace {

// Taking a member pointer lets the caller name a sound group before it is known whether an audio
// controller exists; without one nothing plays.
void PlaySound(std::string Managers::AudioController::*group) {
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->*group, 1);
    }
}

}  // namespace

ENGINE_DEFINE_TYPE(GemCollectSpawner, "GemCollectSpawner") {
    type.Field("m_GemIconsHolder", &GemCollectSpawner::m_GemIconsHolder);
    type.Method("Init", &GemCollectSpawner::Init);
}

void GemCollectSpawner::OnStart() {
    if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) {
        canvas->m_OverrideSorting = true;
    } else {
        engine::Log::Error("GemCollectSpawner '{}' has no canvas on its object", Name());
    }
}

void GemCollectSpawner::Init() {
    _initialized = true;
    _gemLabel = engine::Ref<GemLabel>(GemLabel::Instance());
    // Emptied first so that a second Init does not list the same icons twice.
    _gemIcons.clear();
    const engine::Transform* holder = m_GemIconsHolder.Get();
    if (!holder) {
        engine::Log::Error("GemCollectSpawner '{}' has no icon holder (m_GemIconsHolder)", Name());
        return;
    }
    for (engine::Transform* child : holder->Children()) {
        engine::ui::RectTransform* icon =
            child->gameObject().GetComponent<engine::ui::RectTransform>();
        if (!icon) {
            engine::Log::Error("GemCollectSpawner '{}': icon '{}' has no rectangle; skipped",
                               Name(), child->gameObject().Name());
            continue;
        }
        // Icons wait switched off; PlayIcons turns them on for each burst. A child without a
        // rectangle is left as it was.
        child->gameObject().SetActive(false);
        _gemIcons.emplace_back(icon);
    }
}

// Falls back to the current instance when the label stored by Init was missing or has since gone.
GemLabel* GemCollectSpawner::Label() const {
    if (GemLabel* label = _gemLabel.Get()) return label;
    return GemLabel::Instance();
}

void GemCollectSpawner::Collect(int amount, std::string source, std::function<void()> onComplete) {
    if (!_initialized) {
        engine::Log::Warning("GemCollectSpawner '{}': Collect before Init; initialising now",
                             Name());
        Init();
    }
    PlaySound(&Managers::AudioController::GemUnlockedSFX);
    PlayIcons();

    // The credit does not depend on the spawner living on; the completion
    // belongs to it (and to the screen that owns it).
    const engine::Ref<GemCollectSpawner> self(this);
    engine::CallOptions credit;
    credit.time = engine::TimeBase::Real;
    engine::CallOptions completion = credit;
    // The owner is set after the copy, so only the completion is tied to this object and the
    // credit has none.
    completion.owner = &gameObject();
    const engine::Ref<GemLabel> label(Label());
    // The two delays add up: onComplete runs kCreditDelay + kCompleteDelay after Collect, in real
    // time. The wallet is looked up when the credit is due, not now.
    engine::Schedule::After(
        kCreditDelay,
        [self, label, amount, source = std::move(source), onComplete = std::move(onComplete),
         completion] {
            if (Environment::GemManager* wallet = Environment::GemManager::Instance()) {
                wallet->AddGemsToAccount(amount, source);
            } else {
                engine::Log::Error("GemCollectSpawner: no gem wallet; {} gems ({}) not credited",
                                   amount, source);
            }
            // A label that was absent when Collect ran, or has gone since, is looked up once more.
            GemLabel* shown = label ? label.Get() : GemLabel::Instance();
            if (shown) shown->UpdateText(true);
            PlaySound(&Managers::AudioController::GemIncreasedSFX);
            // By now the gems are handled; without the spawner only the completion is dropped.
            if (!self) return;
            engine::Schedule::After(
                kCompleteDelay,
                [onComplete] {
                    // An empty std::function throws when called, so callers may pass none only
                    // because of this test.
                    if (onComplete) onComplete();
                },
                completion);
        },
        credit);
}

void GemCollectSpawner::PlayIcons() {
    // Two sequences would otherwise move the same icons when Collect is called again before the
    // first has ended.
    _sequence.Kill();
    engine::Sequence sequence = engine::Tweens::Sequence();
    double burstEnd = 0;
    for (const engine::Ref<engine::ui::RectTransform>& ref : _gemIcons) {
        engine::ui::RectTransform* icon = ref.Get();
        if (!icon) continue;
        engine::Transform& t = icon->transform();
        // An earlier flight leaves icons at the label at full size, so each starts again from the
        // centre at scale 0.
        t.SetLocalPosition(engine::Vec3::Zero());
        t.SetLocalScale(engine::Vec3::Zero());
        icon->gameObject().SetActive(true);
        const double seconds = engine::Random::Range(0.0f, kBurstSpread) + kBurstSeconds;
        const engine::Vec2 point = engine::Random::InsideUnitCircle() * kBurstRadius;
        sequence.Insert(0, Pellbrook::UI::UITweens::AnchorPos(*icon, point, seconds)
                               .SetEase(engine::Ease::OutBack));
        sequence.Insert(0, engine::Tweens::Scale(t, 1.0f, seconds).SetEase(engine::Ease::OutBack));
        // Move and scale share one random duration and end together. The longest of them marks
        // when the whole burst is over, and the flights are timed from there.
        burstEnd = std::max(burstEnd, seconds);
    }
    // When there is no label no flight follows, and this interval keeps the burst on screen before
    // the icons are switched off.
    sequence.AppendInterval(kHoldSeconds);
    if (const GemLabel* label = Label()) {
        // Read once while the sequence is built, so all icons head for the same point even if the
        // label moves later.
        const engine::Vec3 aim = label->GetAnimateToPosition();
        double offset = 0;
        // Counts live icons only, so a lost one leaves no gap. The first adds nothing, and the
        // starts fall at 0, 1, 3 and 6 times kFlightStagger after the burst.
        int k = 0;
        for (const engine::Ref<engine::ui::RectTransform>& ref : _gemIcons) {
            engine::ui::RectTransform* icon = ref.Get();
            if (!icon) continue;
            // Each start is 0.005 s further from the previous one than the one before.
            offset += kFlightStagger * k++;
            const double seconds = engine::Random::Range(0.0f, kFlightSpread) + kFlightSeconds;
            sequence.Insert(burstEnd + offset, engine::Tweens::Move(icon->transform(), aim, seconds)
                                                   .SetEase(engine::Ease::OutCubic));
        }
    }
    // The completion works on its own copy of the list, so it needs no access to the spawner and
    // is unaffected if Init rebuilds _gemIcons meanwhile.
    std::vector<engine::Ref<engine::ui::RectTransform>> icons = _gemIcons;
    sequence.OnComplete([icons] {
        for (const auto& icon : icons) {
            if (engine::ui::RectTransform* live = icon.Get()) live->gameObject().SetActive(false);
        }
    });
    sequence.SetLink(gameObject());
    _sequence = sequence;
}

}  // namespace Corvale::UI
