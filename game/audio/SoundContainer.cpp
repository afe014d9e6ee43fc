#include "game/audio/SoundContainer.h"

#include "engine/audio/AudioSourceComponent.h"
#include "engine/time/Clock.h"

#include <utility>

namespace Fernhollow::Audio {

SoundContainer::SoundContainer(std::string name, float cooldown, AudioClipData audioClip)
    : name(std::move(name)), cooldown(cooldown), audioClip(std::move(audioClip))
{}

AudioSourceRef SoundContainer::Play(IAudioManager& manager, bool music, float volume, float pitch)
{
    const double now = Engine::Time::Clock::UnscaledNow();
    // An entry that never played is always free, even at t = 0 with a long cooldown.
    if (cooldown != 0.0f && lastTimePlayed != NEVER_PLAYED && now <= lastTimePlayed + cooldown) {
        return {};
    }
    lastTimePlayed = now;
    if (music) {
        return manager.PlayMusic(audioClip);
    }
    return manager.PlaySound(audioClip, volume, pitch);
}

} // namespace Fernhollow::Audio
