/*
 * Moves, zooms and shakes the camera, and answers what its view covers. The static queries go
 * through the camera that StageController holds, while the other methods act on their own
 * instance. Awake finds the camera component and captures the follow offset; LateUpdate then
 * places the object from target, offset and shake. Shake and HitShake just record state, which
 * LateUpdate turns into a displacement.
 */
#include "game/gameplay/player/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/run/StageController.h"
#include "game/save/DisplaySave.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::Gameplay {

using Engine::Core::Random;
using Engine::Core::Vector2;

float CameraManager::HalfHeight()
{
    const CameraManager* manager = StageController::CameraController();
    return manager != nullptr && manager->mainCamera != nullptr ? manager->mainCamera->OrthographicSize() : 0.0f;
}

float CameraManager::HalfWidth()
{
    const CameraManager* manager = StageController::CameraController();
    return manager != nullptr && manager->mainCamera != nullptr
        ? manager->mainCamera->OrthographicSize() * manager->mainCamera->Aspect()
        : 0.0f;
}

// Reads the transform itself, so while a target is followed the bounds built on this move with the
// shake.
Vector2 CameraManager::Position()
{
    const CameraManager* manager = StageController::CameraController();
    return manager != nullptr ? manager->GetTransform()->Position().XY() : Vector2{};
}

bool CameraManager::IsPointOutsideCameraRight(Vector2 point) { return point.x > RightBound(); }

bool CameraManager::IsPointOutsideCameraRight(Vector2 point, float& distance)
{
    const float bound = RightBound();
    distance = point.x > bound ? point.x - bound : 0.0f;
    return point.x > bound;
}

bool CameraManager::IsPointOutsideCameraLeft(Vector2 point, float& distance)
{
    const float bound = LeftBound();
    distance = point.x < bound ? bound - point.x : 0.0f;
    return point.x < bound;
}

bool CameraManager::IsPointOutsideCameraTop(Vector2 point, float& distance)
{
    const float bound = TopBound();
    distance = point.y > bound ? point.y - bound : 0.0f;
    return point.y > bound;
}

bool CameraManager::IsPointOutsideCameraBottom(Vector2 point, float& distance)
{
    const float bound = BottomBound();
    distance = point.y < bound ? bound - point.y : 0.0f;
    return point.y < bound;
}

Vector2 CameraManager::GetPointInsideCamera(float padding)
{
    const float x = Random::Range(LeftBound() + padding, RightBound() - padding);
    const float y = Random::Range(BottomBound() + padding, TopBound() - padding);
    return {x, y};
}

Vector2 CameraManager::GetRandomPointOutsideCamera(float padding)
{
    const float r1 = Random::Value();
    // The fallback of 1 avoids dividing by zero when there is no view height.
    const float aspect = HalfHeight() > 0.0f ? HalfWidth() / HalfHeight() : 1.0f;
    const float r2 = Random::Value();
    const Vector2 position = Position();
    // With half sizes 16 by 10 the aspect is 1.6 and the threshold about 0.615, so roughly 38% of
    // points go left or right and the rest above or below, matching 20 against 32 units of side
    // length.
    if (r1 > aspect / (aspect + 1.0f)) {
        const float x = r2 > 0.5f ? position.x - HalfWidth() - padding : position.x + HalfWidth() + padding;
        const float y = Random::Range(BottomBound() - padding, TopBound() + padding);
        return {x, y};
    }
    const float y = r2 > 0.5f ? position.y + HalfHeight() + padding : position.y - HalfHeight() - padding;
    const float x = Random::Range(LeftBound() - padding, RightBound() + padding);
    return {x, y};
}

void CameraManager::Init(Engine::Core::Color spotlightColor, Engine::Core::Color spotlightShadowColor)
{
    if (spotlightRenderer != nullptr) {
        spotlightRenderer->SetColor(spotlightColor);
    }
    if (spotlightShadowRenderer != nullptr) {
        spotlightShadowRenderer->SetColor(spotlightShadowColor);
    }
}

void CameraManager::SetSize(float size)
{
    if (mainCamera == nullptr) {
        return;
    }
    // The size must be set before FitShade, which reads it back from the camera.
    mainCamera->SetOrthographicSize(size);
    FitShade();
}

void CameraManager::Awake()
{
    mainCamera = GetComponent<Engine::Render::Camera>();
    if (mainCamera == nullptr) {
        Engine::Core::Log::Error("Camera manager has no camera on its object");
    }
    if (target != nullptr) {
        // The authored distance between camera and target becomes the follow offset, depth
        // included.
        offset = GetTransform()->Position() - target->Position();
    }
    FitShade();
}

void CameraManager::Shake(float strength, float duration)
{
    const Save::DisplaySave* display = Save::DisplaySave::Current();
    // Without a display save, shaking counts as allowed. Durations of zero or less are refused
    // because LateUpdate divides by the duration.
    if ((display != nullptr && !display->ScreenShake()) || duration <= 0.0f) {
        return;
    }
    // Strength left in the running shake, scaled linearly: 0.4 over 0.2 seconds with 0.1 left
    // gives 0.2, so a new 0.15 is dropped while 0.2 or more takes over.
    const float left = shakeDuration > 0.0f ? shakeStrength * shakeTimeLeft / shakeDuration : 0.0f;
    if (strength < left) {
        return;
    }
    shakeStrength = strength;
    shakeDuration = duration;
    shakeTimeLeft = duration;
}

bool CameraManager::HitShake(float strength, float duration)
{
    const Save::DisplaySave* display = Save::DisplaySave::Current();
    if ((display != nullptr && !display->ScreenShake()) || duration <= 0.0f) {
        return false;
    }
    const double now = Engine::Time::Clock::Now();
    // The refill is worked out on demand from the time since the last call: 0.14 left and 0.25
    // seconds later gives 0.14 + 0.05 = 0.19, capped at HIT_SHAKE_BUDGET.
    hitShakeBudget =
        std::min(HIT_SHAKE_BUDGET, hitShakeBudget + static_cast<float>(now - hitShakeBudgetTime) * HIT_SHAKE_REFILL);
    // Stored even when the hit is then refused, because the elapsed time has already been credited
    // and must not count twice.
    hitShakeBudgetTime = now;
    // A hit has to be paid in full, so a duration above HIT_SHAKE_BUDGET is refused however long
    // the wait.
    if (hitShakeBudget < duration) {
        return false;
    }
    hitShakeBudget -= duration;
    Shake(strength, duration);
    return true;
}

void CameraManager::LateUpdate()
{
    // Cleared each frame, so the view returns to its plain follow position once the shake is over.
    shakeOffset = {};
    if (shakeTimeLeft > 0.0f) {
        shakeTimeLeft = std::max(0.0f, shakeTimeLeft - Engine::Time::Clock::DeltaTime());
        // Two detuned sines rather than the game's random numbers, so a shake
        // never shifts what a seeded run rolls next.
        const float fall = shakeTimeLeft / shakeDuration;
        const float t = static_cast<float>(Engine::Time::Clock::Now());
        // The fade is squared: with half the time left, a quarter of the strength remains, and the
        // last step ends at exactly zero.
        const float amount = shakeStrength * fall * fall;
        shakeOffset = {amount * std::sin(t * 71.0f), amount * std::sin(t * 53.0f + 1.3f)};
    }
    if (target != nullptr) {
        // Rebuilt from the target rather than added to the current position, so shake
        // displacements never pile up.
        GetTransform()->SetPosition(target->Position() + offset +
                                    Engine::Core::Vector3{shakeOffset.x, shakeOffset.y, 0.0f});
    }
    // A resized window changes the aspect; the shade must still cover the view.
    if (mainCamera != nullptr && mainCamera->Aspect() != fittedAspect) {
        FitShade();
    }
}

void CameraManager::FitShade()
{
    if (mainCamera != nullptr) {
        // Recorded even without a shade sprite; otherwise LateUpdate would see a changed aspect
        // and call this every frame.
        fittedAspect = mainCamera->Aspect();
    }
    if (spotlightShadowRenderer != nullptr && mainCamera != nullptr) {
        const float halfHeight = mainCamera->OrthographicSize();
        // Full extents from half sizes: half height 10 at aspect 1.6 gives 32 by 20.
        spotlightShadowRenderer->SetSize({2.0f * halfHeight * mainCamera->Aspect(), 2.0f * halfHeight});
    }
}

} // namespace Fernhollow::Gameplay
