#pragma once
// ChunkHealth: an NPC's health in whole hits (1 to 3), shown as a row of chunk
// icons when it has more than one.
//
// - SetChunk (count) sets both counts; one chunk hides the row, more show one
//   unit per chunk and hide the rest.
// - DecreaseHealth takes chunks off (never below 0); units below the count
//   show their active look, the others their lost look; at 0 the row hides;
//   then HealthUpdated is raised.
// - SetAsVisible sets the icons' alpha (1 or 0; 0 at creation); SetAsActive
//   shows or hides the row.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace Corvale::Character::Abilities {

// One chunk icon: its look while the chunk is there and once it is lost.
class ChunkHealthUnit : public engine::Behaviour {
    ENGINE_TYPE(ChunkHealthUnit, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> m_Active;
    engine::Ref<engine::GameObject> m_Deactive;

    void ShowAsPresent(bool present);
};

class ChunkHealth : public engine::Behaviour {
    ENGINE_TYPE(ChunkHealth, engine::Behaviour)
public:
    // Authored.
    engine::Ref<engine::GameObject> m_Holder;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
    std::vector<engine::Ref<ChunkHealthUnit>> m_ChunkHealthUnits;

    int MaxCount() const { return _maxCount; }
    int ChunkCount() const { return _chunkCount; }
    bool IsActive() const { return _isActive; }

    void SetChunk(int count);
    void DecreaseHealth(int chunks);
    void SetAsVisible(bool visible);
    void SetAsActive(bool active);

    engine::Event<> HealthUpdated;

protected:
    void OnCreate() override;

private:
    int _maxCount = 1;
    int _chunkCount = 1;
    bool _isActive = false;
};

}  // namespace Corvale::Character::Abilities
