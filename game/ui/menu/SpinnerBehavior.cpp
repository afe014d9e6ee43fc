/*
 * Lowers the object's local rotation each frame by speed times the unscaled frame time, so a
 * changed time scale does not affect it.
 */
#include "game/ui/menu/SpinnerBehavior.h"

#include "engine/core/Transform.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace Fernhollow::Menu {

void SpinnerBehavior::Update()
{
    Engine::Core::Transform* transform = GetTransform();
    const float angle = transform->LocalRotation() - speed * Engine::Time::Clock::UnscaledDeltaTime();
    // fmod keeps the sign: -370 becomes -10, so the angle stays within one turn.
    transform->SetLocalRotation(std::fmod(angle, 360.0f));
}

} // namespace Fernhollow::Menu
