/*
 * Keeps a drawer's list of target renderers and works out which of them can be outlined at the
 * moment. Targets enter through the m_Targets field or AddTarget, and either way Listen gives the
 * renderer's object an OutlineRendererListener. OutlinedRenderers requires that component and
 * filters on each call, so targets that are gone or not drawn may stay in the list.
 */
#include "engine/outline/outline_drawer.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/outline/outline_renderer_listener.h"

namespace engine {

ENGINE_DEFINE_ENUM(OutlineDrawingMode, "OutlineDrawingMode", Normal, Obstacle, Mask)
ENGINE_DEFINE_ENUM(OutlineRenderStyle, "OutlineRenderStyle", Single, FrontBack)

void OutlineDrawer::Listen(Renderer& renderer) {
    GameObject& object = renderer.gameObject();
    // Several drawers, or several renderers on one object, can share a listener, so a second one
    // is not added.
    if (!object.GetComponent<OutlineRendererListener>()) {
        object.AddComponent<OutlineRendererListener>();
    }
}

void OutlineDrawer::OnCreate() {
    // Targets already in the list at creation did not pass through AddTarget, so they get their
    // listener here; empty references are skipped.
    for (const OutlineTarget& target : m_Targets) {
        if (Renderer* renderer = target.m_Renderer.Get()) Listen(*renderer);
    }
}

const OutlineTarget& OutlineDrawer::GetTarget(int index) const {
    if (index < 0 || index >= TargetCount()) {
        throw std::out_of_range(
            fmt::format("OutlineDrawer '{}': target {} is outside the {} targets", Name(), index,
                        TargetCount()));
    }
    return m_Targets[static_cast<size_t>(index)];
}

bool OutlineDrawer::AddTarget(Renderer& renderer, int submeshIndex) {
    // One entry per renderer: adding it again with another submesh index returns false and leaves
    // the first entry unchanged.
    if (FindTarget(renderer) >= 0) return false;
    m_Targets.push_back({Ref<Renderer>(&renderer), submeshIndex});
    Listen(renderer);
    return true;
}

void OutlineDrawer::RemoveTarget(int index) {
    // Throws before the erase, so a bad index leaves the list untouched. Later targets move down
    // by one, and the listener stays on the object.
    GetTarget(index);  // range check
    m_Targets.erase(m_Targets.begin() + index);
}

bool OutlineDrawer::RemoveTarget(const Renderer& renderer) {
    const int index = FindTarget(renderer);
    if (index < 0) return false;
    RemoveTarget(index);
    return true;
}

int OutlineDrawer::FindTarget(const Renderer& renderer) const {
    for (int i = 0; i < TargetCount(); ++i) {
        // A reference that yields null cannot equal the address of a live renderer, so dead
        // entries are passed over.
        if (m_Targets[static_cast<size_t>(i)].m_Renderer.Get() == &renderer) return i;
    }
    return -1;
}

std::vector<Renderer*> OutlineDrawer::OutlinedRenderers() const {
    std::vector<Renderer*> outlined;
    if (!IsActiveAndEnabled() || IsDestroyPending()) return outlined;
    for (const OutlineTarget& target : m_Targets) {
        Renderer* renderer = target.m_Renderer.Get();
        // Removing the listener from an object thus switches off its outline without touching the
        // target list.
        if (renderer && renderer->IsDrawn() && renderer->GetComponent<OutlineRendererListener>()) {
            outlined.push_back(renderer);
        }
    }
    return outlined;
}

}  // namespace engine

ENGINE_DEFINE_TYPE(engine::OutlineParameters, "OutlineParameters") {
    using engine::OutlineParameters;
    type.Field("m_Enabled", &OutlineParameters::m_Enabled);
    type.Field("m_Color", &OutlineParameters::m_Color);
    type.Field("m_DilateShift", &OutlineParameters::m_DilateShift);
    type.Field("m_BlurShift", &OutlineParameters::m_BlurShift);
}

ENGINE_DEFINE_TYPE(engine::OutlineTarget, "OutlineTarget") {
    type.Field("m_Renderer", &engine::OutlineTarget::m_Renderer);
    type.Field("m_SubmeshIndex", &engine::OutlineTarget::m_SubmeshIndex);
}

ENGINE_DEFINE_TYPE(engine::OutlineDrawer, "OutlineDrawer") {
    using engine::OutlineDrawer;
    type.Field("m_DrawingMode", &OutlineDrawer::m_DrawingMode);
    type.Field("m_RenderStyle", &OutlineDrawer::m_RenderStyle);
    type.Field("m_OutlineParameters", &OutlineDrawer::m_OutlineParameters);
    type.Field("m_FrontParameters", &OutlineDrawer::m_FrontParameters);
    type.Field("m_BackParameters", &OutlineDrawer::m_BackParameters);
    // Entries written through this field after OnCreate do not go through Listen, so they are
    // outlined only if their object already has a listener.
    type.Field("m_Targets", &OutlineDrawer::m_Targets);
}
