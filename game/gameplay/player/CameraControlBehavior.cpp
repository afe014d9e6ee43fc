/*
 * Plays a zoom by blending from the size stored at clip start to the target, computing each frame
 * from clip time rather than from the previous frame's size.
 */
#include "game/gameplay/player/CameraControlBehavior.h"

#include "engine/core/Mathf.h"
#include "game/easing/EasingFunctions.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/run/StageController.h"

namespace Fernhollow::Gameplay {

void CameraControlBehavior::OnClipStart() { startCameraSize = CameraManager::HalfHeight(); }

void CameraControlBehavior::OnClipStart(double localTime, double duration)
{
    (void)localTime;
    (void)duration;
    OnClipStart();
}

void CameraControlBehavior::OnClipFrame(double localTime, double duration) { ProcessFrame(localTime, duration); }

void CameraControlBehavior::ProcessFrame(double clipTime, double clipDuration)
{
    CameraManager* manager = StageController::CameraController();
    if (manager == nullptr) {
        return;
    }
    // A clip without length counts as finished, which avoids dividing by zero.
    const float progress = clipDuration > 0.0 ? static_cast<float>(clipTime / clipDuration) : 1.0f;
    // Overshooting curves are clamped: the size never passes the target.
    const float t = Engine::Core::Mathf::Clamp01(Fernhollow::Easing::EasingFunctions::ApplyEasing(progress, Easing));
    // From 10 to a target of 6, t = 0.25 sets 9.
    manager->SetSize(startCameraSize + t * (TargetCameraSize - startCameraSize));
}

} // namespace Fernhollow::Gameplay
