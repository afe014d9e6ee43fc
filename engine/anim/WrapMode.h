#pragma once

namespace Engine::Anim {

// What a curve does outside its first and last key.
enum class WrapMode { Clamp, Loop, PingPong };

} // namespace Engine::Anim
