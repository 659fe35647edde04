#pragma once
// ItemCollectUI: flies 3D gems from a point of the screen into the gem label
// (the bonus-level balloons use it). The latest created is the instance. Its
// canvas and its rendering camera are on only from a CollectGem call until
// that call completes; they are switched off at creation.
//
// CollectGem(count, from, onComplete): shows itself, readies the collector
// (Init with the camera and the canvas) and flies count gems (as many as the
// pool holds) from the screen point `from` to the label's aim point, whose x
// and y are screen coordinates. The first arrival of the call refreshes the
// label with its animation and plays GemIncreasedSFX; when every gem has
// arrived onComplete runs and the view hides, unless a newer call has begun
// (that call hides it when it completes). The gems themselves are credited
// by the caller. Without a label or a collector nothing flies and onComplete
// runs at once (logged).
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "ui/gems/item_collector.h"

namespace Corvale::UI {

class ItemCollectUI : public engine::Behaviour {
    ENGINE_TYPE(ItemCollectUI, engine::Behaviour)
public:
    engine::Ref<engine::Camera> m_RenderingCamera;
    engine::Ref<engine::ui::Canvas> m_Canvas;
    engine::Ref<ItemCollector> m_GemCollector;

    // The latest created, or nullptr.
    static ItemCollectUI* Instance();

    // Switch the objects of the canvas and the camera on or off.
    void Show();
    void Hide();
    void CollectGem(int count, engine::Vec2 from, std::function<void()> onComplete);

    // Whether the latest call has refreshed the label.
    bool UpdatedGemCollectionText() const { return updatedGemCollectionText; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    void FirstArrival(int call);

    bool updatedGemCollectionText = false;
    // Numbers the calls; the latest one owns the view.
    int _latestCall = 0;
};

}  // namespace Corvale::UI
