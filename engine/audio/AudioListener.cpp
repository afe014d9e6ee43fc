/*
 * Stores the master volume and passes it to the device's OpenAL listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace Engine::Audio {

AudioListener::AudioListener(std::shared_ptr<AudioDevice> device_) : device(std::move(device_)) {}

void AudioListener::SetMasterGain(float gain)
{
    // NaN and infinities become 0, silence; the value is kept even without a usable device.
    masterGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    if (device && device->MakeCurrent()) {
        alListenerf(AL_GAIN, masterGain);
    }
}

} // namespace Engine::Audio
