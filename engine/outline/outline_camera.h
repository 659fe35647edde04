#pragma once
// OutlineCamera: the outline pass of a camera (put it on the main camera). It
// draws every outline drawer of its world while it is active and enabled,
// into buffers of the screen's size (Native) or scaled by m_RendererScale
// (Scaled), widening the outlines in m_DilateIterations passes and softening
// them in m_BlurIterations passes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"

namespace engine {

class OutlineDrawer;

enum class OutlineBufferSizeMode { Native, Scaled };
ENGINE_ENUM(OutlineBufferSizeMode)

class OutlineCamera : public Behaviour {
    ENGINE_TYPE(OutlineCamera, Behaviour)
public:
    float m_RendererScale = 1.0f;
    int m_DilateIterations = 1;
    int m_BlurIterations = 1;
    OutlineBufferSizeMode m_BufferSizeMode = OutlineBufferSizeMode::Native;

    // The buffer scale the drawing side uses: m_RendererScale when Scaled,
    // else 1.
    float BufferScale() const {
        return m_BufferSizeMode == OutlineBufferSizeMode::Scaled ? m_RendererScale : 1.0f;
    }

    // The drawers to draw now, in creation order: none while this pass is
    // off; otherwise every active and enabled drawer with something to
    // outline.
    std::vector<OutlineDrawer*> DrawersToDraw() const;
};

}  // namespace engine
