/*
 * Runs the on-screen view of a gem flight, leaving the movement to an ItemCollector and the number
 * to the GemLabel. CollectGem switches the canvas and camera on, and two callbacks bring control
 * back: one on arrivals, one when the call completes. Both carry the number of their call, so a
 * late callback of an older call cannot refresh the label or hide the view of a newer one.
 */
#include "ui/gems/item_collect_ui.h"

#include <utility>

#include "core/managers/audio_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instance.h"
#include "engine/log/log.h"
#include "ui/gems/gem_label.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(ItemCollectUI, "ItemCollectUI") {
    type.Field("m_RenderingCamera", &ItemCollectUI::m_RenderingCamera);
    type.Field("m_Canvas", &ItemCollectUI::m_Canvas);
    type.Field("m_GemCollector", &ItemCollectUI::m_GemCollector);
    type.Method("Show", &ItemCollectUI::Show);
    type.Method("Hide", &ItemCollectUI::Hide);
}

ItemCollectUI* ItemCollectUI::Instance() {
    return engine::SceneInstance<ItemCollectUI>::Get();
}

void ItemCollectUI::OnCreate() {
    engine::SceneInstance<ItemCollectUI>::Claim(*this, engine::InstancePolicy::LatestWins);
    if (!m_RenderingCamera) {
        engine::Log::Error("ItemCollectUI '{}' has no camera (m_RenderingCamera)", Name());
    }
    if (!m_Canvas) engine::Log::Error("ItemCollectUI '{}' has no canvas (m_Canvas)", Name());
    if (!m_GemCollector) {
        engine::Log::Error("ItemCollectUI '{}' has no collector (m_GemCollector)", Name());
    }
    Hide();
}

void ItemCollectUI::OnDestroy() {
    engine::SceneInstance<ItemCollectUI>::Release(*this);
}

void ItemCollectUI::Show() {
    SetShown(true);
}

void ItemCollectUI::Hide() {
    SetShown(false);
}

void ItemCollectUI::SetShown(bool shown) {
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(shown);
    if (engine::Camera* camera = m_RenderingCamera.Get()) camera->gameObject().SetActive(shown);
}

void ItemCollectUI::CollectGem(int count, engine::Vec2 from, std::function<void()> onComplete) {
    // Must rise before the collector's Init: Init ends flights still running, which can complete
    // their call on the spot, and that older call must already be outdated or it would hide the
    // view just shown.
    const int call = ++_latestCall;
    updatedGemCollectionText = false;
    ItemCollector* collector = m_GemCollector.Get();
    const GemLabel* label = GemLabel::Instance();
    if (!collector || !label) {
        engine::Log::Error("ItemCollectUI '{}': no {}; no gems fly", Name(),
                           collector ? "gem label" : "collector");
        if (onComplete) onComplete();
        return;
    }
    Show();
    collector->Init(m_RenderingCamera.Get(), m_Canvas.Get());
    const engine::Vec3 aim = label->GetAnimateToPosition();
    const engine::Ref<ItemCollectUI> self(this);
    collector->CollectItem(
        count, from.x, from.y, aim.x, aim.y,
        [self, call, onComplete = std::move(onComplete)] {
            // Runs before the number is compared: if onComplete starts another CollectGem, the
            // number has moved on and the view stays on. The Ref is resolved afterwards too, in
            // case onComplete destroyed this object.
            if (onComplete) onComplete();
            ItemCollectUI* ui = self.Get();
            if (ui && ui->_latestCall == call) ui->Hide();
        },
        [self, call] {
            if (ItemCollectUI* ui = self.Get()) ui->FirstArrival(call);
        });
}

void ItemCollectUI::FirstArrival(int call) {
    // Arrivals are reported gem by gem; the flag lets through the first of the latest call, so
    // label and sound react once.
    if (call != _latestCall || updatedGemCollectionText) return;
    updatedGemCollectionText = true;
    if (GemLabel* label = GemLabel::Instance()) label->UpdateText(true);
    if (const Managers::AudioController* audio = Managers::AudioController::Instance()) {
        Managers::AudioController::Play(audio->GemIncreasedSFX, 1);
    }
}

}  // namespace Corvale::UI
