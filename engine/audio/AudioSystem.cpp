/*
 * Ties a device to its listener and makes sources for it, with one replaceable system as the
 * shared main one. The sources hold the device themselves, so they go on working after their
 * system is gone.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

namespace Engine::Audio {

namespace {

// Created on first use, so it is ready even for callers in static initialisers.
std::shared_ptr<AudioSystem>& MainSlot()
{
    static std::shared_ptr<AudioSystem> system;
    return system;
}

} // namespace

// The rate and channel count apply to Loopback alone; the other backends ignore them.
std::shared_ptr<AudioSystem> AudioSystem::Open(AudioBackend backend, int sampleRate, int channels)
{
    switch (backend) {
    case AudioBackend::Device:
        return std::make_shared<AudioSystem>(AudioDevice::OpenDefault());
    case AudioBackend::Loopback:
        return std::make_shared<AudioSystem>(AudioDevice::OpenLoopback(sampleRate, channels));
    case AudioBackend::Silent:
        break;
    }
    return std::make_shared<AudioSystem>(AudioDevice::OpenSilent());
}

// The listener is built from the member, since the parameter has been moved from; device must
// therefore be declared before listener.
AudioSystem::AudioSystem(std::shared_ptr<AudioDevice> device_) : device(std::move(device_)), listener(device) {}

// An empty slot is filled with a silent system, also after SetMain(nullptr), so callers need no
// null check.
AudioSystem& AudioSystem::Main()
{
    auto& slot = MainSlot();
    if (!slot) {
        slot = Open(AudioBackend::Silent);
    }
    return *slot;
}

void AudioSystem::SetMain(std::shared_ptr<AudioSystem> system) { MainSlot() = std::move(system); }

AudioBackend AudioSystem::Backend() const { return device->Backend(); }
bool AudioSystem::IsSilent() const { return device->IsSilent(); }
int AudioSystem::SampleRate() const { return device->SampleRate(); }
int AudioSystem::Channels() const { return device->Channels(); }

std::unique_ptr<AudioSource> AudioSystem::CreateSource() const { return std::make_unique<AudioSource>(device); }

std::vector<float> AudioSystem::Render(int frames) { return device->Render(frames); }
bool AudioSystem::Render(std::span<float> out) { return device->Render(out); }

} // namespace Engine::Audio
