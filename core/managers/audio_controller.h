#pragma once
// AudioController: the game's audio facade over the engine's sound groups and
// playlists, one per level scene (the latest created is the instance).
#include <string>

#include "engine/core/behaviour.h"

namespace Corvale::Managers {

class AudioController final : public engine::Behaviour {
    ENGINE_TYPE(AudioController, engine::Behaviour)
public:
    static constexpr const char* kChaseClip = "Chase";

    // The playlist controller that plays the chase music.
    std::string m_PlaylistController = "Music";

    static AudioController* Instance();

    // Fades the chase music out over 1 s and stops the playlist 1 s later (a
    // call that dies with the facade's object). Audio failures are swallowed.
    // Without a facade it does nothing.
    static void StopChaseMusic();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Corvale::Managers
