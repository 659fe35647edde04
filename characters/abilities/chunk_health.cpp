/*
 * Keeps a count of remaining hits and mirrors it onto a row of icon units, each of which swaps
 * between two objects. SetChunk sizes the row and must come first; DecreaseHealth then lowers the
 * count, redraws the units by index and raises the event last, so listeners read the new count.
 * Alpha and the holder's active state are separate switches, and changing one leaves the other as
 * it was.
 */
#include "characters/abilities/chunk_health.h"

#include <algorithm>

namespace Corvale::Character::Abilities {

void ChunkHealthUnit::ShowAsPresent(bool present) {
    if (engine::GameObject* active = m_Active.Get()) active->SetActive(present);
    if (engine::GameObject* lost = m_Deactive.Get()) lost->SetActive(!present);
}

void ChunkHealth::OnCreate() {
    SetAsVisible(false);
}

void ChunkHealth::SetChunk(int count) {
    _maxCount = count;
    _chunkCount = count;
    // Only hides: a larger count does not switch the holder on, so the row needs its own
    // SetAsActive(true).
    if (count == 1) {
        SetAsActive(false);
        return;
    }
    for (size_t i = 0; i < m_ChunkHealthUnits.size(); ++i) {
        if (ChunkHealthUnit* unit = m_ChunkHealthUnits[i].Get()) {
            unit->gameObject().SetActive(static_cast<int>(i) < count);
        }
    }
}

void ChunkHealth::DecreaseHealth(int chunks) {
    // With 2 chunks left and 3 taken, max(-1, 0) gives 0, so the exact test for 0 below still
    // holds.
    _chunkCount = std::max(_chunkCount - chunks, 0);
    if (_maxCount > 1) {
        for (size_t i = 0; i < m_ChunkHealthUnits.size(); ++i) {
            if (ChunkHealthUnit* unit = m_ChunkHealthUnits[i].Get()) {
                // With 3 units and 1 chunk left, index 0 is present and 1 and 2 are lost: the row
                // empties from its end.
                unit->ShowAsPresent(static_cast<int>(i) < _chunkCount);
            }
        }
    }
    if (_chunkCount == 0) SetAsActive(false);
    HealthUpdated.Raise();
}

void ChunkHealth::SetAsVisible(bool visible) {
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(visible ? 1 : 0);
}

void ChunkHealth::SetAsActive(bool active) {
    _isActive = active;
    if (engine::GameObject* holder = m_Holder.Get()) holder->SetActive(active);
}

}  // namespace Corvale::Character::Abilities

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::ChunkHealthUnit, "ChunkHealthUnit") {
    using Corvale::Character::Abilities::ChunkHealthUnit;
    type.Field("m_Active", &ChunkHealthUnit::m_Active);
    type.Field("m_Deactive", &ChunkHealthUnit::m_Deactive);
}

ENGINE_DEFINE_TYPE(Corvale::Character::Abilities::ChunkHealth, "ChunkHealth") {
    using Corvale::Character::Abilities::ChunkHealth;
    type.Field("m_Holder", &ChunkHealth::m_Holder);
    type.Field("m_CanvasGroup", &ChunkHealth::m_CanvasGroup);
    type.Field("m_ChunkHealthUnits", &ChunkHealth::m_ChunkHealthUnits);
    type.Property("MaxCount", &ChunkHealth::MaxCount);
    type.Property("ChunkCount", &ChunkHealth::ChunkCount);
}
