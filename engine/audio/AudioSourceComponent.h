#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine::Audio {

class AudioClip;

// An audio source on a scene object. The voice is made from the installed
// audio system when the component is created and stopped with it.
class AudioSourceComponent : public Core::Component {
public:
    AudioSourceComponent();
    ~AudioSourceComponent() override;

    AudioSource& Source() { return *source; }
    const AudioSource& Source() const { return *source; }

    void SetClip(std::shared_ptr<const AudioClip> clip) { source->SetClip(std::move(clip)); }
    const std::shared_ptr<const AudioClip>& Clip() const { return source->Clip(); }
    void SetLoop(bool loop) { source->SetLoop(loop); }
    bool Loop() const { return source->Loop(); }
    void SetVolume(float volume) { source->SetVolume(volume); }
    float Volume() const { return source->Volume(); }
    void SetPitch(float pitch) { source->SetPitch(pitch); }
    float Pitch() const { return source->Pitch(); }
    void Play() { source->Play(); }
    void Stop() { source->Stop(); }
    void Pause() { source->Pause(); }
    void UnPause() { source->UnPause(); }
    bool IsPlaying() const { return source->IsPlaying(); }

protected:
    void OnDisable() override { source->Stop(); }

private:
    std::unique_ptr<AudioSource> source;
};

} // namespace Engine::Audio
