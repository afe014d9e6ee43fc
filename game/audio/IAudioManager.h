#pragma once

#include "engine/core/Ref.h"

#include <memory>

namespace Engine::Audio {
class AudioClip;
class AudioSourceComponent;
} // namespace Engine::Audio

namespace Fernhollow::Audio {

class AudioDatabase;
class AudioClipData;
class SoundContainer;

using AudioSourceRef = Engine::Core::Ref<Engine::Audio::AudioSourceComponent>;

// Sound effects and music by name hash; reached through the game controller.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    virtual const AudioDatabase* GetAudioDatabase() const = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual AudioSourceRef PlaySound(const std::shared_ptr<const Engine::Audio::AudioClip>& clip, float volume,
                                     float pitch) = 0;
    virtual AudioSourceRef PlaySound(int hash, float volume = 1.0f, float pitch = 1.0f) = 0;
    virtual AudioSourceRef PlaySound(const AudioClipData& clipData, float volume, float pitch) = 0;
    virtual AudioSourceRef PlayMusic(const AudioClipData& clipData) = 0;
    virtual AudioSourceRef PlayMusic(int hash) = 0;
    // Plays a database entry as music, subject to its cooldown (the container form of a music change).
    // Music draws its level and pitch from the entry's ranges; the factors are those of a sound effect
    // and leave music as authored.
    virtual AudioSourceRef PlayMusic(SoundContainer& container, float volume, float pitch) = 0;
};

} // namespace Fernhollow::Audio
