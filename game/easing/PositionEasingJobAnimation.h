#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "game/easing/EasingJobAnimation.h"

namespace Fernhollow::Easing {

// Flies an object's 2D world position onto a (possibly moving) target object.
class PositionEasingJobAnimation : public EasingJobAnimation {
public:
    PositionEasingJobAnimation(Engine::Core::Transform* transform, Engine::Core::Transform* targetTransform,
                               float duration, float delay, bool useUnscaledTime, Easing::EasingType easingType);

    // False once a caller cancelled it, or once either object is gone.
    bool IsValid() const;
    void SetIsValid(bool value) { isValid = value; }

    // World (x, y) of the moved object; writing sets its world position to (x, y, 0).
    Engine::Core::Vector2 Position() const;
    void SetPosition(Engine::Core::Vector2 position);
    // World (x, y) of the target object.
    Engine::Core::Vector2 Target() const;

    Engine::Core::Transform* GetTransform() const { return transform.Get(); }
    Engine::Core::Transform* TargetTransform() const { return targetTransform.Get(); }

private:
    Engine::Core::Ref<Engine::Core::Transform> transform;
    Engine::Core::Ref<Engine::Core::Transform> targetTransform;
    bool isValid = true;
};

} // namespace Fernhollow::Easing
