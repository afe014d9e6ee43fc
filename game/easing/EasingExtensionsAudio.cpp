/*
 * Fades an audio source from its current volume to a target through a float tween.
 */
#include "engine/audio/AudioSourceComponent.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/FloatEasingCoroutine.h"

namespace Fernhollow::Easing {

using Engine::Audio::AudioSourceComponent;
using Engine::Core::Ref;

std::shared_ptr<IEasingCoroutine> EasingExtensions::DoVolume(AudioSourceComponent* audioSource, float targetVolume,
                                                             float duration, float delay)
{
    Ref<AudioSourceComponent> ref = audioSource ? audioSource->SelfRef<AudioSourceComponent>() : nullptr;
    // The 0 for a missing source only fills the argument; the lambda returns false before storing
    // it.
    const float from = audioSource ? audioSource->Volume() : 0.0f;
    return DoWrite<FloatEasingCoroutine>(from, targetVolume, duration, delay, [ref](float value) {
        // Looked up on each write, so a source destroyed during the fade is noticed at the next
        // value.
        AudioSourceComponent* source = ref.Get();
        if (!source) {
            return false;
        }
        source->SetVolume(value);
        return true;
    });
}

} // namespace Fernhollow::Easing
