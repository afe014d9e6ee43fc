#pragma once

namespace Engine::Anim {

// A trigger is a bool that a transition using it clears again.
enum class AnimatorParameterType { Float, Int, Bool, Trigger };

} // namespace Engine::Anim
