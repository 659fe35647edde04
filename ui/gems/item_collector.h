#pragma once
// ItemCollector: flies a pool of 3D gem meshes along curved paths from one
// screen point to another, seen by a camera of its own. Every animation here
// runs on real time.
//
// Init(camera, canvas): keeps them and switches off every pool item that is
// on. An item still flying for an earlier call is taken from it: its flight
// stops and counts as ended for that call, which completes once all its
// items have ended (at once when it loses them all).
//
// CollectItem(count, start, end, onComplete, onArrive), screen points:
// 1. n = min(count, pool size). Each call owns its n items and its own counts:
//    an older call's arrivals and its switch-off never touch a newer call's
//    items or counts, and n = 0 completes at once.
// 2. S and E: the camera's world points for start and end (depth 0).
// 3. Spread offsets from RandomPoints(-30, 60, 0.65, 1, m_ItemSpawnRadius, 10),
//    on the right for items below floor(count / 2) (count as asked) and on
//    the left from that index on.
// 4. Item i: on, at (S.x, S.y, 0), scale 0 then m_ItemScaleMax over 0.15 s.
//    P = S + its offset. The side is (-1, 0) when E lies at or right of the
//    screen's middle, else (1, 0). Its path: straight to P, then a cubic
//    Bezier to (E.x + 0.25, E.y, 0) leaving P towards (P.x, P.y + 1, 0) and
//    arriving from (E.x + 1.5 side.x, E.y, 0), 10 subdivisions, walked over
//    1.2 + r s (r in [0, 0.2]) after 2r s, eased by m_PathEase. At the end:
//    onArrive, one more ended item, and onComplete once all n have ended.
//    With T = 1.2 + 3r: its mesh (the first mesh renderer below it) tilts to
//    (s d - 90, 0, 0) over 0.25 s (s = +1 or -1, d in [15, 30]) and back to
//    (-90, 0, 0) over the remaining T - 0.25 s, both out-sine; the item turns
//    to (0, 270 clamp(m_YRotEase(v)), zMax clamp(m_ZRotEase(v))) as v runs
//    0..1 over T (zMax in [5, 15]); after 0.25 s it shrinks to
//    m_ItemScaleEnd over T - 0.28 s (in-quint).
// 5. 2 s after the call the items it still owns are switched off.
// A path ease without keys runs linear (logged at creation). Without a camera
// nothing flies and the call completes at once (logged).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace Corvale::UI {

class ItemCollector : public engine::Behaviour {
    ENGINE_TYPE(ItemCollector, engine::Behaviour)
public:
    static constexpr float kSpreadMinAngle = -30;
    static constexpr float kSpreadMaxAngle = 60;
    static constexpr float kSpreadMinMagnitude = 0.65f;
    static constexpr float kSpreadMaxMagnitude = 1;
    static constexpr int kSpreadTries = 10;
    static constexpr double kGrowSeconds = 0.15;
    static constexpr double kFlightSeconds = 1.2;
    static constexpr float kFlightSpread = 0.2f;
    static constexpr int kPathSubdivisions = 10;
    static constexpr float kEndOffsetX = 0.25f;
    static constexpr float kSideReach = 1.5f;
    static constexpr double kTiltSeconds = 0.25;
    static constexpr double kShrinkDelay = 0.25;
    static constexpr double kShrinkShortening = 0.28;
    static constexpr float kYTurnDegrees = 270;
    static constexpr double kSwitchOffSeconds = 2;

    // Gem transforms, each with a mesh renderer somewhere below it.
    std::vector<engine::Ref<engine::Transform>> m_ItemPool;
    // Authored curves over [0, 1].
    engine::Curve m_PathEase;
    engine::Curve m_ZRotEase;
    engine::Curve m_YRotEase;
    float m_ItemScaleMax = 1;
    float m_ItemScaleEnd = 0.35f;
    float m_ItemSpawnRadius = 0.2f;

    engine::Ref<engine::Camera> RenderingCamera;
    engine::Ref<engine::ui::Canvas> RenderingCanvas;

    void Init(engine::Camera* camera, engine::ui::Canvas* canvas);
    void CollectItem(int count, float startX, float startY, float endX, float endY,
                     std::function<void()> onComplete, std::function<void()> onArrive);
    // Runs the latest call's completion if all its items have ended.
    void CheckAllComplete();

    // The latest call's counts (0 before any call and after Init).
    int CompletedCount() const;
    int EffectiveCount() const;

protected:
    void OnCreate() override;

private:
    struct Call;

    void Fly(const std::shared_ptr<Call>& call, int index, engine::Vec3 start, engine::Vec3 end,
             engine::Vec3 offset, float side);
    // Takes pool item `index` from the call that owns it, if any.
    void Release(int index);
    void Arrived(const std::shared_ptr<Call>& call, int index);
    void SwitchOff(const std::shared_ptr<Call>& call);
    static void Finish(Call& call, int index);
    static void CheckComplete(Call& call);

    // The call owning each pool item, by index (none once switched off).
    std::vector<std::shared_ptr<Call>> _owners;
    std::shared_ptr<Call> _latest;
};

}  // namespace Corvale::UI
