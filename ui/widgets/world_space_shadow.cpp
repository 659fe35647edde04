/*
 * Counter-rotates a configured offset and hands it to the Shadow on the same object. This happens
 * once per activation, so a later turn counts only at the next one.
 */
#include "ui/widgets/world_space_shadow.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"

namespace Corvale::UI {

ENGINE_DEFINE_TYPE(WorldSpaceShadow, "WorldSpaceShadow") {
    type.Field("m_EffectDistance", &WorldSpaceShadow::m_EffectDistance);
}

void WorldSpaceShadow::OnActivate() {
    _shadow = engine::Ref<Shadow>(GetComponent<Shadow>());
    Shadow* shadow = _shadow.Get();
    if (!shadow) {
        engine::Log::Error("WorldSpaceShadow '{}' has no Shadow on its object", Name());
        return;
    }
    // The opposite turn cancels the object's own: at z = 180, (1, -1) is stored as (-1, 1), which
    // the object's turn brings back to (1, -1).
    const float z = transform().EulerAngles().z;
    const engine::Vec3 offset = engine::Quat::AngleAxis(-z, engine::Vec3::Forward()) *
                                engine::Vec3{m_EffectDistance.x, m_EffectDistance.y, 0};
    shadow->SetEffectDistance({offset.x, offset.y});
}

}  // namespace Corvale::UI
