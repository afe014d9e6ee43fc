#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
class Camera;
class SpriteRenderer;
} // namespace Engine::Render

namespace Fernhollow::Gameplay {

// Owns the one orthographic game camera: follows the target at a fixed
// offset after every frame's movement, tells the rest of the game what the
// view covers, tints the spotlight sprites with the stage's colours and
// changes the zoom. Hits shake it briefly (unless the player turned shaking
// off); it is never clamped to the field.
class CameraManager : public Engine::Core::Component {
public:
    // Authored.
    Engine::Core::Transform* target = nullptr;
    Engine::Render::SpriteRenderer* spotlightRenderer = nullptr;
    Engine::Render::SpriteRenderer* spotlightShadowRenderer = nullptr;

    // All of these read the stage controller's camera; without one the view is empty at the origin.
    static float HalfHeight();
    static float HalfWidth();
    static Engine::Core::Vector2 Position();
    static float LeftBound() { return Position().x - HalfWidth(); }
    static float RightBound() { return Position().x + HalfWidth(); }
    static float TopBound() { return Position().y + HalfHeight(); }
    static float BottomBound() { return Position().y - HalfHeight(); }

    // Strictly beyond the edge: a point on the edge is inside. distance is
    // how far beyond, 0 when not outside.
    static bool IsPointOutsideCameraRight(Engine::Core::Vector2 point);
    static bool IsPointOutsideCameraRight(Engine::Core::Vector2 point, float& distance);
    static bool IsPointOutsideCameraLeft(Engine::Core::Vector2 point, float& distance);
    static bool IsPointOutsideCameraTop(Engine::Core::Vector2 point, float& distance);
    static bool IsPointOutsideCameraBottom(Engine::Core::Vector2 point, float& distance);

    // Uniform inside the view shrunk by padding.
    static Engine::Core::Vector2 GetPointInsideCamera(float padding);
    // On the border of the view grown by padding; each side is picked in
    // proportion to its length.
    static Engine::Core::Vector2 GetRandomPointOutsideCamera(float padding);

    // The stage's spotlight colours (any record with SpotlightColor() and SpotlightShadowColor()).
    template <class TStage>
    void Init(const TStage& stage)
    {
        Init(stage.SpotlightColor(), stage.SpotlightShadowColor());
    }
    void Init(Engine::Core::Color spotlightColor, Engine::Core::Color spotlightShadowColor);
    // Orthographic half height; the shade sprite is resized to cover the view.
    void SetSize(float size);

    // A short shake: `strength` world units at its start, gone after
    // `duration` seconds of game time. A stronger shake replaces a weaker one.
    void Shake(float strength, float duration);
    // A nudge for a heavy hit the player landed, paid from a budget of
    // shaking time that refills slowly, so a crowd taking heavy hits nudges
    // the view now and then instead of shaking it without end. Returns
    // whether it shook (not when the budget is spent or shaking is off).
    bool HitShake(float strength, float duration);
    static constexpr float HIT_SHAKE_BUDGET = 0.24f; // seconds of hit shaking held at most
    static constexpr float HIT_SHAKE_REFILL = 0.2f; // seconds of it earned per second of game time
    // The shake's displacement this frame.
    Engine::Core::Vector2 ShakeOffset() const { return shakeOffset; }
    bool IsShaking() const { return shakeTimeLeft > 0.0f; }

    Engine::Render::Camera* MainCamera() const { return mainCamera; }
    Engine::Core::Vector3 Offset() const { return offset; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void FitShade();

    Engine::Render::Camera* mainCamera = nullptr;
    Engine::Core::Vector3 offset{};
    float shakeStrength = 0.0f;
    float shakeDuration = 0.0f;
    float shakeTimeLeft = 0.0f;
    Engine::Core::Vector2 shakeOffset{};
    float hitShakeBudget = HIT_SHAKE_BUDGET;
    double hitShakeBudgetTime = 0.0;
    float fittedAspect = 0.0f;
};

} // namespace Fernhollow::Gameplay
