#pragma once

namespace Engine::Anim {

// Normal: game time, frozen while the time scale is 0. UnscaledTime: real
// time, for UI that animates over a paused game.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

} // namespace Engine::Anim
