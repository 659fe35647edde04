#pragma once
// PlayerController: the one player body, moved from the stick.
#include "engine/core/behaviour.h"

namespace Corvale::Character::Controllers {

class PlayerController final : public engine::Behaviour {
    ENGINE_TYPE(PlayerController, engine::Behaviour)
public:
    static PlayerController* Instance();

    // Inside a vent (the vent manager sets it).
    bool IsVenting() const { return _isVenting; }
    void SetIsVenting(bool venting) { _isVenting = venting; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool _isVenting = false;
};

}  // namespace Corvale::Character::Controllers
