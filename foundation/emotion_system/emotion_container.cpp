/*
 * Shows an emotion bubble by driving one frame image with two independent tweens: an endless bob,
 * and a sequence that pops the frame in, holds it and shrinks it away. OnCreate captures the rest
 * pose and Init opens the gate for plays. PlayEmotion then sets colours, sprite and start pose
 * before it starts the tweens, and the sequence's completion calls ResetBubble, which hides the
 * frame and ends the bob. Optional image parts are checked for null wherever they are used, while
 * a missing frame refuses the play altogether.
 */
#include "foundation/emotion_system/emotion_container.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/emotion_system/emotion.h"

namespace Pellbrook::EmotionSystem {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

ENGINE_DEFINE_TYPE(EmotionContainer, "EmotionContainer") {
    type.Field("m_Billboard", &EmotionContainer::m_Billboard);
    type.Field("m_WorldSpaceUICamera", &EmotionContainer::m_WorldSpaceUICamera);
    type.Field("m_Frame", &EmotionContainer::m_Frame);
    type.Field("m_FrameFill", &EmotionContainer::m_FrameFill);
    type.Field("m_ImageHolder", &EmotionContainer::m_ImageHolder);
    type.Field("m_CharacterHeadMale", &EmotionContainer::m_CharacterHeadMale);
    type.Field("m_CharacterHeadFemale", &EmotionContainer::m_CharacterHeadFemale);
    type.Field("m_Offset", &EmotionContainer::m_Offset);
    type.Property("IsPlaying", &EmotionContainer::IsPlaying, &EmotionContainer::SetIsPlaying);
    type.Property("Allowed", &EmotionContainer::Allowed, &EmotionContainer::SetAllowed);
}

void EmotionContainer::OnCreate() {
    // Kept because OnLateUpdate overwrites the rotation; multiplying by the current value instead
    // would pile up turns frame after frame.
    _originalRotation = transform().Rotation();
    _initialPosition = Vec3::Zero();
    // Copied once, so a change to m_Offset after creation does not alter the pop's end position.
    _animatePosition = m_Offset;
    if (!m_Frame) {
        engine::Log::Error("{}: EmotionContainer has no m_Frame; it shows no emotion", Name());
        return;
    }
    if (!m_ImageHolder) {
        engine::Log::Error("{}: EmotionContainer has no m_ImageHolder; its bubble stays empty",
                           Name());
    }
    // The frame starts hidden, and only PlayEmotion shows it.
    m_Frame->gameObject().SetActive(false);
}

void EmotionContainer::Init(engine::Camera* worldSpaceUICamera) {
    m_WorldSpaceUICamera = engine::Ref<engine::Camera>(worldSpaceUICamera);
    // A null camera skips the canvas but still allows plays; the bubble then just does not turn.
    if (auto* canvas = GetComponent<engine::ui::Canvas>(); canvas && worldSpaceUICamera) {
        canvas->m_WorldCamera = engine::Ref<engine::GameObject>(&worldSpaceUICamera->gameObject());
    }
    _allowed = true;
}

Vec3 EmotionContainer::GetEmojiPosition() const {
    if (engine::Transform* male = m_CharacterHeadMale.Get();
        male && male->gameObject().ActiveInHierarchy()) {
        return male->Position();
    }
    // Unlike the male head, the female head is used even while its object is inactive.
    if (engine::Transform* female = m_CharacterHeadFemale.Get()) return female->Position();
    return transform().Position();
}

void EmotionContainer::PlayEmotion(const Emotion& emotion, float duration) {
    // A refused call returns before touching the tweens, so a bubble already showing runs on to
    // its end.
    if (!_allowed || !m_Frame) return;
    _isPlaying = true;
    // Old and new tweens would drive the same frame transform, so both old ones must stop before
    // new ones start.
    _bob.Kill();
    _sequence.Kill();

    // The head is looked up once per play; no later step here reads its position again.
    transform().SetPosition(GetEmojiPosition());

    engine::ui::Image& frame = *m_Frame;
    engine::ui::Image* fill = m_FrameFill.Get();
    engine::ui::Image* picture = m_ImageHolder.Get();
    _frameColor = frame.GetColor();
    if (fill) _frameFillColor = fill->GetColor();
    // The reset runs long after this call returns and has no access to the emotion, so the flag is
    // copied into a member.
    _restoreFrameColors = emotion.OverrideFrameColors();
    if (picture && emotion.OverrideSpriteTint()) picture->SetColor(emotion.EmotionSpriteTint());
    if (emotion.OverrideFrameColors()) {
        frame.SetColor(emotion.FrameBorderColor());
        if (fill) fill->SetColor(emotion.FrameFillColor());
    }

    frame.gameObject().SetActive(true);
    if (picture) picture->SetSprite(emotion.EmotionSprite());

    engine::Transform& frameTransform = frame.transform();
    // The tilt ends at 0.1 s and the bob begins at 0.15 s, so the two rotation tweens never
    // overlap within a play.
    Tweens::LocalRotate(frameTransform, Vec3{0, 0, -kTiltAngle}, kTiltDuration)
        .SetLink(gameObject());
    _bob = Tweens::LocalRotate(frameTransform, Vec3{0, 0, kTiltAngle}, kBobDuration)
               .SetDelay(kBobDelay)
               .SetEase(Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetLink(gameObject());

    // The pop-in tweens name only their end values, so the starting scale and position must be set
    // before they are built.
    frameTransform.SetLocalScale(kPoppedScale);
    frameTransform.SetLocalPosition(_initialPosition);
    _sequence = Tweens::Sequence();
    // With a duration of 2 the pop-in ends at 0.25 s, the hold at 2.25 s and the shrink at 2.35 s,
    // when ResetBubble runs. A negative duration counts as 0, giving 0.35 s in all.
    _sequence
        .Append(Tweens::Scale(frameTransform, Vec3::One(), kPopInDuration).SetEase(Ease::OutBack))
        .Join(Tweens::LocalMove(frameTransform, _animatePosition, kPopInDuration)
                  .SetEase(Ease::OutBack))
        .AppendInterval(std::max(0.0f, duration))
        .Append(Tweens::Scale(frameTransform, kPoppedScale, kPopOutDuration).SetEase(Ease::InBack))
        .SetLink(gameObject())
        .OnComplete([this] { ResetBubble(); });
}

void EmotionContainer::Stop(bool complete) {
    // The bob is not part of this sequence; it is ended by ResetBubble, which the sequence reaches
    // only by completing.
    _sequence.Kill(complete);
}

void EmotionContainer::ResetBubble() {
    if (engine::ui::Image* frame = m_Frame.Get()) {
        engine::Transform& frameTransform = frame->transform();
        frameTransform.SetLocalScale(Vec3::One());
        frameTransform.SetLocalPosition(_initialPosition);
        frame->gameObject().SetActive(false);
        if (_restoreFrameColors) frame->SetColor(_frameColor);
    }
    // The bob loops without end, so it has to be killed explicitly.
    _bob.Kill();
    if (engine::ui::Image* picture = m_ImageHolder.Get()) picture->SetColor(engine::Color::White());
    // The saved colours belong to a play that overrode them; without that flag, the frame and fill
    // keep whatever colour they have now.
    if (_restoreFrameColors) {
        if (engine::ui::Image* fill = m_FrameFill.Get()) fill->SetColor(_frameFillColor);
    }
    _isPlaying = false;
}

void EmotionContainer::OnLateUpdate() {
    if (!m_Billboard) return;
    if (engine::Camera* camera = m_WorldSpaceUICamera.Get()) {
        // In this order the creation rotation acts as a local turn within the camera's
        // orientation.
        transform().SetRotation(camera->transform().Rotation() * _originalRotation);
    }
}

void EmotionContainer::OnDestroy() {
    // The sequence's callback captures this, so it must not outlive the component. Killing without
    // completing also keeps ResetBubble from running during destruction.
    _bob.Kill();
    _sequence.Kill();
}

}  // namespace Pellbrook::EmotionSystem
