#pragma once
// Graphic: something an interface draws (an image, a text, an invisible touch
// area): a colour and whether casts from the screen can hit it. A graphic is
// hit over the whole rectangle of its object's RectTransform, whatever its
// colour or alpha, while it is a raycast target, enabled, active, under a
// shown canvas and not inside a canvas group that lets casts through.
//
// Its material (optional) is the shared material asset it is drawn with; an
// effect that animates a material property (a wipe's radius) changes it.
//
// Layout: a graphic with a natural size (a text) reports it as its preferred
// width and height; others report none (negative).
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic, Behaviour)
public:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    Ref<Material> m_Material;

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }
    Material* GetMaterial() const { return m_Material.Get(); }
    void SetMaterial(Material* material) { m_Material = Ref<Material>(material); }

    // Its colour with the alpha of the canvas groups above applied.
    Color DisplayColor() const;
    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above, or nullptr.
    Canvas* GetCanvas() const;

    virtual float PreferredWidth() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
};

}  // namespace engine::ui
