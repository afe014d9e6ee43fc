#pragma once

#include "engine/core/Vector2.h"

#include <memory>

namespace Engine::Audio {
class AudioClip;
}

namespace Fernhollow::Audio {

// A clip with the ranges each play draws its volume and pitch from
// (x = min, y = max).
class AudioClipData {
public:
    AudioClipData() = default;
    AudioClipData(std::shared_ptr<const Engine::Audio::AudioClip> audioClip, Engine::Core::Vector2 volume,
                  Engine::Core::Vector2 pitch);

    const std::shared_ptr<const Engine::Audio::AudioClip>& AudioClip() const { return audioClip; }
    Engine::Core::Vector2 Volume() const { return volume; }
    Engine::Core::Vector2 Pitch() const { return pitch; }

private:
    std::shared_ptr<const Engine::Audio::AudioClip> audioClip;
    Engine::Core::Vector2 volume{1.0f, 1.0f};
    Engine::Core::Vector2 pitch{1.0f, 1.0f};
};

} // namespace Fernhollow::Audio
