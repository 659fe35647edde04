/*
 * Plays the wipe by tweening a radius held in the image's material. OnCreate claims the scene
 * instance and takes the material; TransitOut and TransitIn then both go through Animate, which
 * kills the tween kept in _tween, writes the start radius and tweens to the end one. The class
 * keeps no copy of the radius, so Radius() and the tween read it back from the shader property.
 * Until OnCreate has claimed the instance, Animate does nothing but return the duration.
 */
#include "core/ui/scene_transition.h"

#include <algorithm>

#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/shader.h"
#include "engine/services/device.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace Corvale::UI {
namespace {
int RadiusId() {
    static const int id = engine::Shader::PropertyToId("_Radius");
    return id;
}
}  // namespace

SceneTransition* SceneTransition::Instance() {
    return engine::SceneInstance<SceneTransition>::Get();
}

void SceneTransition::OnCreate() {
    // Returning here leaves _idle true, so a duplicate never reaches the canvas or the material in
    // Animate.
    if (engine::SceneInstance<SceneTransition>::Get()) return;
    engine::SceneInstance<SceneTransition>::Claim(*this, engine::InstancePolicy::FirstWins);
    _idle = false;
    engine::ui::Image* image = m_TransitionImage.Get();
    if (!image) {
        engine::Log::Error("SceneTransition on '{}' has no transition image", Name());
        return;
    }
    _material = engine::Ref<engine::Material>(image->GetMaterial());
    if (engine::Material* material = _material.Get()) material->SetFloat(RadiusId(), 1);
    const engine::DeviceService& device = engine::Device();
    // Both axes take the longer side, which keeps the wipe area square: a 1080 by 1920 screen
    // gives 1920 by 1920.
    const float side = static_cast<float>(std::max(device.ScreenWidth(), device.ScreenHeight()));
    if (auto* rect = image->GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta({side, side});
    }
}

float SceneTransition::Radius() const {
    engine::Material* material = _material.Get();
    return material ? material->GetFloat(RadiusId()) : 1.0f;
}

float SceneTransition::TransitOut() {
    return Animate(1, 0, m_TransitOutDuration, m_TransitOutEase, false);
}

float SceneTransition::TransitIn() {
    return Animate(0, 1, m_TransitInDuration, m_TransitInEase, true);
}

float SceneTransition::Animate(float from, float to, float duration, engine::Ease ease,
                               bool hideAtEnd) {
    // The duration is returned even when nothing plays, so a caller that waits for it needs no
    // special case.
    if (_idle) return duration;
    if (engine::ui::Canvas* canvas = m_Canvas.Get()) canvas->gameObject().SetActive(true);
    engine::Material* material = _material.Get();
    if (!material) return duration;
    // Two tweens must not drive the same radius, and an unfinished TransitIn would hide the canvas
    // in the middle of the new wipe.
    _tween.Kill();
    material->SetFloat(RadiusId(), from);
    // The lambdas hold their own Ref and test it at each step, in case the material goes before
    // the tween ends.
    engine::Ref<engine::Material> target(material);
    auto tween =
        engine::Tweens::To([target] { return target ? target->GetFloat(RadiusId()) : 0.0f; },
                           [target](float radius) {
                               if (target) target->SetFloat(RadiusId(), radius);
                           },
                           to, duration)
            .SetEase(ease)
            .SetTarget(*material)
            .SetLink(gameObject())
            .SetSurvivesKillAll();
    if (hideAtEnd) {
        engine::Ref<engine::ui::Canvas> canvas = m_Canvas;
        tween.OnComplete([canvas] {
            if (canvas) canvas->gameObject().SetActive(false);
        });
    }
    _tween = tween;
    return duration;
}

}  // namespace Corvale::UI

ENGINE_DEFINE_TYPE(Corvale::UI::SceneTransition, "SceneTransition") {
    using Corvale::UI::SceneTransition;
    type.Field("m_Canvas", &SceneTransition::m_Canvas);
    type.Field("m_TransitionImage", &SceneTransition::m_TransitionImage);
    type.Field("m_TransitInDuration", &SceneTransition::m_TransitInDuration);
    type.Field("m_TransitOutDuration", &SceneTransition::m_TransitOutDuration);
    type.Field("m_TransitInEase", &SceneTransition::m_TransitInEase);
    type.Field("m_TransitOutEase", &SceneTransition::m_TransitOutEase);
}
