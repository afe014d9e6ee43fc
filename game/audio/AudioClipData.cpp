/*
 * Bundles a shared clip with its volume and pitch ranges, storing each as given without checking
 * min against max.
 */
#include "game/audio/AudioClipData.h"

#include <utility>

namespace Fernhollow::Audio {

AudioClipData::AudioClipData(std::shared_ptr<const Engine::Audio::AudioClip> audioClip, Engine::Core::Vector2 volume,
                             Engine::Core::Vector2 pitch)
    : audioClip(std::move(audioClip)), volume(volume), pitch(pitch)
{}

} // namespace Fernhollow::Audio
