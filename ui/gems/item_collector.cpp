/*
 * Flies pooled items along curved paths from one screen point to another and reports arrivals and
 * completion per call. Each CollectItem makes a shared Call record, and _owners, parallel to the
 * pool by index, says which call holds an item. An item ends by arriving, by being taken over, by
 * the timed switch-off or by Init; these routes meet in Finish and CheckComplete, so a call
 * completes once its items are accounted for. The tweens and the switch-off timer run on real
 * time. Init has to supply the camera before CollectItem, or nothing flies.
 */
#include "ui/gems/item_collector.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/vec2.h"
#include "engine/random/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/schedule/scheduler.h"
#include "engine/tween/tweens.h"
#include "foundation/utilities/random_points.h"

namespace Corvale::UI {

using engine::Vec3;

// One CollectItem call: its callbacks, how many items it flies and which of
// them have not ended yet.
struct ItemCollector::Call {
    std::function<void()> onComplete;
    std::function<void()> onArrive;
    // Set in full before the first item flies, so an item that ends early cannot make the call
    // look complete.
    int effective = 0;
    int completed = 0;
    bool done = false;
    // Pool indices still to be counted; taking an index out is what makes it count only once.
    std::vector<int> pending;
};

namespace {

Vec3 Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

ENGINE_DEFINE_TYPE(ItemCollector, "ItemCollector") {
    type.Field("m_ItemPool", &ItemCollector::m_ItemPool);
    type.Field("m_PathEase", &ItemCollector::m_PathEase);
    type.Field("m_ZRotEase", &ItemCollector::m_ZRotEase);
    type.Field("m_YRotEase", &ItemCollector::m_YRotEase);
    type.Field("m_ItemScaleMax", &ItemCollector::m_ItemScaleMax);
    type.Field("m_ItemScaleEnd", &ItemCollector::m_ItemScaleEnd);
    type.Field("m_ItemSpawnRadius", &ItemCollector::m_ItemSpawnRadius);
    type.Property("CompletedCount", &ItemCollector::CompletedCount);
    type.Property("EffectiveCount", &ItemCollector::EffectiveCount);
    type.Method("CheckAllComplete", &ItemCollector::CheckAllComplete);
}

void ItemCollector::OnCreate() {
    if (m_PathEase.Length() == 0) {
        engine::Log::Error("ItemCollector '{}': m_PathEase has no keys; the flights run linear",
                           Name());
    }
    if (m_ItemPool.empty()) engine::Log::Error("ItemCollector '{}' has no items", Name());
}

int ItemCollector::CompletedCount() const {
    return _latest ? _latest->completed : 0;
}

int ItemCollector::EffectiveCount() const {
    return _latest ? _latest->effective : 0;
}

// Clearing _latest makes both counts read 0. Items still active are switched off and released,
// which can run the onComplete of the calls that own them before Init returns.
void ItemCollector::Init(engine::Camera* camera, engine::ui::Canvas* canvas) {
    RenderingCamera = engine::Ref<engine::Camera>(camera);
    RenderingCanvas = engine::Ref<engine::ui::Canvas>(canvas);
    _latest.reset();
    _owners.resize(m_ItemPool.size());
    for (size_t i = 0; i < m_ItemPool.size(); ++i) {
        engine::Transform* item = m_ItemPool[i].Get();
        if (!item || !item->gameObject().ActiveSelf()) continue;
        item->gameObject().SetActive(false);
        Release(static_cast<int>(i));
    }
}

void ItemCollector::CollectItem(int count, float startX, float startY, float endX, float endY,
                                std::function<void()> onComplete, std::function<void()> onArrive) {
    _owners.resize(m_ItemPool.size());
    auto call = std::make_shared<Call>();
    call->onComplete = std::move(onComplete);
    call->onArrive = std::move(onArrive);
    call->effective = std::clamp(count, 0, static_cast<int>(m_ItemPool.size()));
    _latest = call;

    const engine::Camera* camera = RenderingCamera.Get();
    if (!camera && call->effective > 0) {
        engine::Log::Error("ItemCollector '{}' has no rendering camera; nothing flies", Name());
        call->effective = 0;
    }
    if (camera) {
        const Vec3 start = camera->ScreenToWorldPoint({startX, startY, 0});
        const Vec3 end = camera->ScreenToWorldPoint({endX, endY, 0});
        const float middle = camera->ScreenToWorldPoint({camera->PixelWidth() / 2.0f, 0, 0}).x;
        const float side = end.x >= middle ? -1.0f : 1.0f;
        using Points = Pellbrook::Utilities::RandomPoints;
        Points spread(kSpreadMinAngle, kSpreadMaxAngle, kSpreadMinMagnitude, kSpreadMaxMagnitude,
                      m_ItemSpawnRadius, kSpreadTries);
        spread.directionOverride = Points::DirectionOverride::Positive;
        for (int i = 0; i < call->effective; ++i) {
            // Split by the requested count, not the clamped one: count 10 with a pool of 8 gives
            // items 0 to 4 Positive and 5 to 7 Negative. A count of 1 gives Negative, since 1 / 2
            // is 0.
            if (i >= count / 2) spread.directionOverride = Points::DirectionOverride::Negative;
            Fly(call, i, start, end, spread.GetNext(), side);
        }
    }

    const engine::Ref<ItemCollector> self(this);
    engine::CallOptions options;
    options.time = engine::TimeBase::Real;
    options.owner = &gameObject();
    engine::Schedule::After(
        kSwitchOffSeconds,
        [self, call] {
            if (ItemCollector* collector = self.Get()) collector->SwitchOff(call);
        },
        options);
    // Covers calls with nothing left to wait for: none to fly, or pool items that were all gone,
    // which Fly finishes without checking.
    CheckComplete(*call);
}

void ItemCollector::Fly(const std::shared_ptr<Call>& call, int index, Vec3 start, Vec3 end,
                        Vec3 offset, float side) {
    call->pending.push_back(index);
    engine::Transform* item = m_ItemPool[index].Get();
    if (!item) {
        engine::Log::Error("ItemCollector '{}': pool item {} is gone", Name(), index);
        Finish(*call, index);
        return;
    }
    // Order matters: this stops the former owner's tweens and counts the item for that call, and
    // only then does the new call take the slot. Done later, it would end the new flight instead.
    Release(index);
    _owners[index] = call;
    const engine::GameObject& owner = gameObject();
    const auto real = engine::TimeBase::Real;

    item->gameObject().SetActive(true);
    item->SetPosition({start.x, start.y, 0});
    item->SetLocalScale(Vec3::Zero());
    engine::Tweens::Scale(*item, m_ItemScaleMax, kGrowSeconds).SetTimeBase(real).SetLink(owner);

    const Vec3 spread{start.x + offset.x, start.y + offset.y, 0};
    const Vec3 landing{end.x + kEndOffsetX, end.y, 0};
    const Vec3 leaving{spread.x, spread.y + 1, 0};
    const Vec3 arriving{end.x + kSideReach * side, end.y, 0};
    // The item goes from start to spread, then follows the curve. The loop begins at k = 1 because
    // k = 0 would be spread again; the last k gives exactly landing.
    std::vector<Vec3> waypoints{spread};
    for (int k = 1; k <= kPathSubdivisions; ++k) {
        waypoints.push_back(
            Bezier(spread, leaving, arriving, landing, static_cast<float>(k) / kPathSubdivisions));
    }
    // One draw sets both delay and length: r = 0.1 waits 0.2 s and flies kFlightSeconds + 0.1 s,
    // ending at kFlightSeconds + 0.3 s. That end, kFlightSeconds + 3r, is the total that times the
    // turning and scaling below.
    const float r = engine::Random::Range(0.0f, kFlightSpread);
    const engine::Ref<ItemCollector> self(this);
    engine::Tween path = engine::Tweens::Path(*item, std::move(waypoints), kFlightSeconds + r)
                             .SetDelay(2 * r)
                             .SetTimeBase(real)
                             .SetLink(owner)
                             .OnComplete([self, call, index] {
                                 if (ItemCollector* collector = self.Get()) {
                                     collector->Arrived(call, index);
                                 }
                             });
    if (m_PathEase.Length() > 0) {
        path.SetEase(m_PathEase);
    } else {
        path.SetEase(engine::Ease::Linear);
    }

    const double total = kFlightSeconds + 3 * r;
    if (engine::MeshRenderer* mesh =
            item->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
        // The tilt goes on the mesh's transform, while the turn below is written to the item. With
        // tilt 20 the x angle goes to -70 or -110, then back to -90 by the end of the flight.
        const float sign = engine::Random::Value() >= 0.5f ? 1.0f : -1.0f;
        const float tilt = engine::Random::Range(15.0f, 30.0f);
        engine::Transform& meshTransform = mesh->transform();
        engine::Tweens::LocalRotate(meshTransform, Vec3{sign * tilt - 90, 0, 0}, kTiltSeconds)
            .SetEase(engine::Ease::OutSine)
            .SetTimeBase(real)
            .SetLink(owner);
        engine::Tweens::LocalRotate(meshTransform, Vec3{-90, 0, 0}, total - kTiltSeconds)
            .SetDelay(kTiltSeconds)
            .SetEase(engine::Ease::OutSine)
            .SetTimeBase(real)
            .SetLink(owner);
    }
    const float zMax = engine::Random::Range(5.0f, 15.0f);
    const engine::Ref<engine::Transform> itemRef(item);
    // Clamping holds the turns within kYTurnDegrees and zMax when a curve overshoots. The item is
    // named as target so that the Kill in Release stops this tween too.
    engine::Tweens::Float(
        0, 1, total,
        [itemRef, zMax, yEase = m_YRotEase, zEase = m_ZRotEase](float v) {
            if (engine::Transform* t = itemRef.Get()) {
                t->SetLocalEulerAngles({0, kYTurnDegrees * Clamp01(yEase.Evaluate(v)),
                                        zMax * Clamp01(zEase.Evaluate(v))});
            }
        })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*item)
        .SetTimeBase(real)
        .SetLink(owner);
    engine::Tweens::Scale(*item, m_ItemScaleEnd, total - kShrinkShortening)
        .SetDelay(kShrinkDelay)
        .SetEase(engine::Ease::InQuint)
        .SetTimeBase(real)
        .SetLink(owner);
}

// Ends an item's flight for whichever call owns it, without onArrive. The slot is emptied first,
// so an onComplete that comes back into the collector finds it free. For an item that has already
// arrived, Finish changes nothing.
void ItemCollector::Release(int index) {
    const std::shared_ptr<Call> owner = std::exchange(_owners[index], nullptr);
    if (!owner) return;
    if (engine::Transform* item = m_ItemPool[index].Get()) {
        engine::Tweens::Kill(*item);
        if (engine::MeshRenderer* mesh =
                item->gameObject().GetComponentInChildren<engine::MeshRenderer>(true)) {
            engine::Tweens::Kill(mesh->transform());
        }
    }
    Finish(*owner, index);
    CheckComplete(*owner);
}

// Ignores an item since taken by another call or already counted. onArrive runs before the count,
// so the last arrival is reported ahead of onComplete. The item keeps its owner until SwitchOff,
// Init or a new flight releases it.
void ItemCollector::Arrived(const std::shared_ptr<Call>& call, int index) {
    if (_owners[index] != call) return;
    if (std::find(call->pending.begin(), call->pending.end(), index) == call->pending.end()) {
        return;
    }
    if (call->onArrive) call->onArrive();
    Finish(*call, index);
    CheckComplete(*call);
}

// Touches only slots this call still owns, so items taken over by a newer call fly on. Items still
// in the air count as ended, which lets the call complete without their arrival.
void ItemCollector::SwitchOff(const std::shared_ptr<Call>& call) {
    for (size_t i = 0; i < _owners.size(); ++i) {
        if (_owners[i] != call) continue;
        if (engine::Transform* item = m_ItemPool[i].Get()) item->gameObject().SetActive(false);
        Release(static_cast<int>(i));
    }
}

void ItemCollector::Finish(Call& call, int index) {
    const auto found = std::find(call.pending.begin(), call.pending.end(), index);
    if (found == call.pending.end()) return;
    call.pending.erase(found);
    ++call.completed;
}

// done is set before onComplete so that a callback leading back here does not run it twice. A call
// with effective 0 completes at its first check.
void ItemCollector::CheckComplete(Call& call) {
    if (call.done || call.completed < call.effective) return;
    call.done = true;
    if (call.onComplete) call.onComplete();
}

void ItemCollector::CheckAllComplete() {
    if (_latest) CheckComplete(*_latest);
}

}  // namespace Corvale::UI
