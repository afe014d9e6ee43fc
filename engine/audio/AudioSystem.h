#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"

#include <memory>
#include <span>
#include <vector>

namespace Engine::Audio {

class AudioDevice;
class AudioSource;

// The audio service: one device, its listener, and a factory for sources.
// The application opens one at start (Open) and installs it as Main(); code
// that plays sounds asks Main() for sources.
class AudioSystem {
public:
    // Device falls back to Silent (one warning) when no output can be opened.
    static std::shared_ptr<AudioSystem> Open(AudioBackend backend, int sampleRate = 48000, int channels = 2);
    explicit AudioSystem(std::shared_ptr<AudioDevice> device);

    // The installed system; a silent one until the application installs another.
    static AudioSystem& Main();
    static void SetMain(std::shared_ptr<AudioSystem> system);

    AudioBackend Backend() const;
    bool IsSilent() const;
    int SampleRate() const;
    int Channels() const;
    const std::shared_ptr<AudioDevice>& Device() const { return device; }
    AudioListener& Listener() { return listener; }

    std::unique_ptr<AudioSource> CreateSource() const;

    // Loopback only: mixes the next frames into memory (interleaved float).
    std::vector<float> Render(int frames);
    bool Render(std::span<float> out);

private:
    std::shared_ptr<AudioDevice> device;
    AudioListener listener;
};

} // namespace Engine::Audio
