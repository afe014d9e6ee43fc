#pragma once

#include "game/audio/AudioClipData.h"
#include "game/audio/IAudioManager.h"

#include <string>

namespace Fernhollow::Audio {

// One entry of the audio database: a named clip that can rate-limit itself.
class SoundContainer {
public:
    static constexpr double NEVER_PLAYED = -1.0;

    SoundContainer() = default;
    SoundContainer(std::string name, float cooldown, AudioClipData audioClip);

    const std::string& Name() const { return name; }
    float Cooldown() const { return cooldown; }
    const AudioClipData& ClipData() const { return audioClip; }
    // Unscaled seconds of the last play that went through; NEVER_PLAYED before.
    double LastTimePlayed() const { return lastTimePlayed; }

    void Init() { lastTimePlayed = NEVER_PLAYED; }

    // Plays through `manager` as music (looping) or as a sound effect, unless
    // the entry played less than `cooldown` seconds of real time ago (then
    // none). The cooldown runs on unscaled time, so it also runs while paused.
    AudioSourceRef Play(IAudioManager& manager, bool music, float volume, float pitch);

private:
    std::string name;
    float cooldown = 0.0f;
    AudioClipData audioClip;
    double lastTimePlayed = NEVER_PLAYED;
};

} // namespace Fernhollow::Audio
