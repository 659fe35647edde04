#pragma once
// OutlineDrawer: draws an outline around a set of target renderers (a
// character's visible model parts). The drawing side reads this state; the
// outline camera on the main camera gathers the drawers.
//
// Looks: m_RenderStyle Single uses m_OutlineParameters around the whole set;
// FrontBack uses m_FrontParameters for the parts in front of other geometry
// and m_BackParameters for the parts behind it. A parameter set draws only
// while its m_Enabled is on; the drawer draws only while active and enabled.
//
// Targets: AddTarget adds a renderer (once) and puts an
// OutlineRendererListener on the renderer's object when it has none; targets
// authored in m_Targets get theirs when the drawer is created. Removing a
// target leaves the listener in place (other drawers may use it); destroying
// the listener stops that object's renderers from being outlined by any
// drawer while they stay targets. Targets whose renderer was destroyed stay
// listed (reading none) until removed.
// Index access outside the targets throws std::out_of_range.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

// Normal draws outlines; Obstacle only hides other outlines behind the
// targets; Mask only cuts other outlines where the targets are.
enum class OutlineDrawingMode { Normal, Obstacle, Mask };
ENGINE_ENUM(OutlineDrawingMode)

enum class OutlineRenderStyle { Single, FrontBack };
ENGINE_ENUM(OutlineRenderStyle)

struct OutlineParameters {
    ENGINE_RECORD(OutlineParameters)
    bool m_Enabled = true;
    Color m_Color = Color::Yellow();
    float m_DilateShift = 1.0f;  // outline width, in dilate steps
    float m_BlurShift = 1.0f;    // softness of the outline's edge
};

struct OutlineTarget {
    ENGINE_RECORD(OutlineTarget)
    Ref<Renderer> m_Renderer;
    int m_SubmeshIndex = 0;
};

class OutlineDrawer : public Behaviour {
    ENGINE_TYPE(OutlineDrawer, Behaviour)
public:
    OutlineDrawingMode m_DrawingMode = OutlineDrawingMode::Normal;
    OutlineRenderStyle m_RenderStyle = OutlineRenderStyle::Single;
    OutlineParameters m_OutlineParameters;
    OutlineParameters m_FrontParameters;
    OutlineParameters m_BackParameters;
    std::vector<OutlineTarget> m_Targets;

    const std::vector<OutlineTarget>& Targets() const { return m_Targets; }
    int TargetCount() const { return static_cast<int>(m_Targets.size()); }
    const OutlineTarget& GetTarget(int index) const;
    // False (and no change) when the renderer is already a target.
    bool AddTarget(Renderer& renderer, int submeshIndex = 0);
    void RemoveTarget(int index);
    // Removes the renderer's entry; false when it is not a target.
    bool RemoveTarget(const Renderer& renderer);
    // The renderer's index, or -1.
    int FindTarget(const Renderer& renderer) const;

    // The targets this drawer outlines right now: the drawer is active and
    // enabled, the renderer is alive and drawn, and its object holds a live
    // listener.
    std::vector<Renderer*> OutlinedRenderers() const;

protected:
    void OnCreate() override;

private:
    static void Listen(Renderer& renderer);
};

}  // namespace engine
