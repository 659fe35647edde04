#pragma once
// EmotionContainer: the world-space bubble over a character's head that pops
// up with an emotion picture, bobs, holds and shrinks away.
//
// Layout: the component sits on the bubble's root (a world-space canvas);
// m_Frame is a child image (shown only while playing) holding the fill
// (m_FrameFill) and the picture (m_ImageHolder). m_CharacterHeadMale and
// m_CharacterHeadFemale are the character's two possible head points.
//
// Rules:
// - Plays are refused until Init (Allowed starts false); Allowed can be
//   switched off and on again (the character's visibility does so).
// - PlayEmotion(emotion, duration): kills the running pop and bob without
//   their reset, moves the bubble to the head, remembers the frame's and the
//   fill's colours as they are now, applies the emotion's tint and frame
//   colours when it overrides them, shows the frame with the picture, tilts it
//   to -15 degrees (0.1 s) and after 0.15 s bobs it to +15 and back for ever
//   (0.4 s each way, in-out-sine). The pop: from scale (0.1, 0.1, 1) at the
//   zero point to scale 1 at m_Offset (0.25 s, out-back), a hold of
//   `duration`, then back to scale (0.1, 0.1, 1) (0.1 s, in-back).
// - At the pop's end (its reset): scale 1 at the zero point, frame hidden, bob
//   stopped, picture tinted white, the remembered colours put back when this
//   play overrode them, IsPlaying false.
// - Stop(complete) kills the pop; with `complete` it jumps to the end first so
//   the reset runs. Stop(false) leaves the frame as it stands.
// - Every frame, while m_Billboard is set and a camera is known, the bubble's
//   world rotation is the camera's rotation times its rotation at creation.
// - Everything runs on scaled time, so a paused game freezes the bubble.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace Pellbrook::EmotionSystem {

struct Emotion;

class EmotionContainer : public engine::Behaviour {
    ENGINE_TYPE(EmotionContainer, engine::Behaviour)
public:
    static constexpr float kTiltAngle = 15.0f;
    static constexpr double kTiltDuration = 0.1;
    static constexpr double kBobDelay = 0.15;
    static constexpr double kBobDuration = 0.4;
    static constexpr double kPopInDuration = 0.25;
    static constexpr double kPopOutDuration = 0.1;
    static constexpr engine::Vec3 kPoppedScale{0.1f, 0.1f, 1.0f};

    bool m_Billboard = true;
    engine::Ref<engine::Camera> m_WorldSpaceUICamera;
    engine::Ref<engine::ui::Image> m_Frame;
    engine::Ref<engine::ui::Image> m_FrameFill;
    engine::Ref<engine::ui::Image> m_ImageHolder;
    engine::Ref<engine::Transform> m_CharacterHeadMale;
    engine::Ref<engine::Transform> m_CharacterHeadFemale;
    engine::Vec3 m_Offset;

    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }
    bool Allowed() const { return _allowed; }
    void SetAllowed(bool allowed) { _allowed = allowed; }

    // Takes the camera that draws world-space interface (also the canvas's
    // camera) and allows plays.
    void Init(engine::Camera* worldSpaceUICamera);
    void PlayEmotion(const Emotion& emotion, float duration);
    void Stop(bool complete);
    // The male head's world position while that object is active in the
    // scene, else the female head's; the bubble's own without either.
    engine::Vec3 GetEmojiPosition() const;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ResetBubble();

    engine::Quat _originalRotation;
    engine::Vec3 _initialPosition;
    engine::Vec3 _animatePosition;
    engine::Sequence _sequence;
    engine::Tween _bob;
    engine::Color _frameColor;
    engine::Color _frameFillColor;
    bool _restoreFrameColors = false;
    bool _isPlaying = false;
    bool _allowed = false;
};

}  // namespace Pellbrook::EmotionSystem
