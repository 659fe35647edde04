#pragma once
// SceneTransition: the full-screen circular wipe between scenes. Its image's
// material has a float "_Radius": 0 closed, 1 open. The first transition
// created is the instance; later ones stay idle. Its animations survive the
// engine's scene-change kill, so a wipe opened just before a scene activates
// still finishes.
#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Corvale::UI {

class SceneTransition final : public engine::Behaviour {
    ENGINE_TYPE(SceneTransition, engine::Behaviour)
public:
    engine::Ref<engine::ui::Canvas> m_Canvas;
    engine::Ref<engine::ui::Image> m_TransitionImage;
    float m_TransitInDuration = 0.5f;
    float m_TransitOutDuration = 0.5f;
    engine::Ease m_TransitInEase = engine::Ease::Linear;
    engine::Ease m_TransitOutEase = engine::Ease::Linear;

    static SceneTransition* Instance();

    // Closes the wipe over the out-duration (scaled time); returns it.
    float TransitOut();
    // Opens the wipe over the in-duration (scaled time), then hides the
    // overlay; each call starts again from closed. Returns the duration.
    float TransitIn();

    float Radius() const;

protected:
    void OnCreate() override;

private:
    float Animate(float from, float to, float duration, engine::Ease ease, bool hideAtEnd);

    engine::Ref<engine::Material> _material;
    engine::TweenHandle _tween;
    bool _idle = true;
};

}  // namespace Corvale::UI
