#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace Engine::Audio {

class AudioClip;

// One OpenAL device with its context. Sources and the listener keep it alive;
// clips only remember which devices hold a copy of them. A silent device has
// no OpenAL objects at all and every call on it is a no-op.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    struct PrivateTag {};

    // The default output device. Failing that, one warning and a silent device.
    static std::shared_ptr<AudioDevice> OpenDefault();
    // Renders into memory on request; throws std::runtime_error if OpenAL
    // cannot provide the format (tests want to know, not to go silent).
    static std::shared_ptr<AudioDevice> OpenLoopback(int sampleRate = 48000, int channels = 2);
    static std::shared_ptr<AudioDevice> OpenSilent();

    AudioDevice(PrivateTag, AudioBackend backend, int sampleRate, int channels);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioBackend Backend() const { return backend; }
    bool IsSilent() const { return backend == AudioBackend::Silent; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::string& Name() const { return name; }

    // Loopback only: mixes the next out.size() / Channels() frames, interleaved.
    // Returns false (and leaves `out` zeroed) on any other backend.
    bool Render(std::span<float> out);
    std::vector<float> Render(int frames);

    // Binds this device's context so AL calls go to it. False when silent.
    bool MakeCurrent();
    // Clip and source plumbing.
    unsigned CreateBuffer(const AudioClip& clip);
    void DeleteBuffer(unsigned buffer);

private:
    bool OpenContext(void* device, const int* attributes);

    AudioBackend backend;
    int sampleRate;
    int channels;
    std::string name;
    void* alcDevice = nullptr;
    void* alcContext = nullptr;
    std::unordered_set<unsigned> buffers;
};

} // namespace Engine::Audio
