#include "core/managers/audio_controller.h"

#include <exception>

#include "engine/audio/audio_system.h"
#include "engine/core/instance.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/schedule/scheduler.h"

namespace Corvale::Managers {

AudioController* AudioController::Instance() {
    return engine::SceneInstance<AudioController>::Get();
}

void AudioController::OnCreate() {
    engine::SceneInstance<AudioController>::Claim(*this, engine::InstancePolicy::LatestWins);
}

void AudioController::OnDestroy() {
    engine::SceneInstance<AudioController>::Release(*this);
}

void AudioController::StopChaseMusic() {
    AudioController* audio = Instance();
    if (!audio) return;
    const std::string controller = audio->m_PlaylistController;
    try {
        engine::Audio::FadePlaylist(controller, 0, 1.0);
        engine::CallOptions options;
        options.owner = &audio->gameObject();
        engine::Schedule::After(
            1.0,
            [controller] {
                try {
                    engine::Audio::StopPlaylist(controller);
                } catch (const std::exception&) {
                }
            },
            options);
    } catch (const std::exception& error) {
        engine::Log::Warning("Stopping the chase music failed: {}", error.what());
    }
}

}  // namespace Corvale::Managers

ENGINE_DEFINE_TYPE(Corvale::Managers::AudioController, "AudioController") {
    type.Field("m_PlaylistController", &Corvale::Managers::AudioController::m_PlaylistController);
}
