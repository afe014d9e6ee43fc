#pragma once

#include <memory>

namespace Engine::Audio {

class AudioDevice;

// The ear every source is heard by; its gain is the master volume.
class AudioListener {
public:
    explicit AudioListener(std::shared_ptr<AudioDevice> device);

    // 0..1, clamped.
    void SetMasterGain(float gain);
    float MasterGain() const { return masterGain; }

private:
    std::shared_ptr<AudioDevice> device;
    float masterGain = 1.0f;
};

} // namespace Engine::Audio
