/*
 * Blends a size sampled once with the clip's target, using an eased progress, so OnClipStart has
 * to run before the first ProcessFrame.
 */
#include "game/gameplay/player/CameraControlBehavior.h"

#include "engine/core/Mathf.h"
#include "game/easing/EasingFunctions.h"
#include "game/gameplay/player/CameraManager.h"

namespace Fernhollow::Gameplay {

void CameraControlBehavior::OnClipStart() { startCameraSize = CameraManager::HalfHeight(); }

void CameraControlBehavior::ProcessFrame(double clipTime, double clipDuration)
{
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // A clip of zero length counts as finished: the target applies at once and nothing is divided
    // by zero.
    const float progress = clipDuration > 0.0 ? static_cast<float>(clipTime / clipDuration) : 1.0f;
    // Overshooting curves are clamped: the size never passes the target.
    const float t = Engine::Core::Mathf::Clamp01(Fernhollow::Easing::EasingFunctions::ApplyEasing(progress, Easing));
    manager->SetSize(startCameraSize + t * (TargetCameraSize - startCameraSize));
}

} // namespace Fernhollow::Gameplay
