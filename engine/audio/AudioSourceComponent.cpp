/*
 * Takes the component's voice from the main system; it keeps that device even if SetMain later
 * installs another system.
 */
#include "engine/audio/AudioSourceComponent.h"

#include "engine/audio/AudioSystem.h"

namespace Engine::Audio {

AudioSourceComponent::AudioSourceComponent() : source(AudioSystem::Main().CreateSource()) {}

AudioSourceComponent::~AudioSourceComponent() = default;

} // namespace Engine::Audio
