#pragma once

namespace Engine::Physics2D {

// The long axis of a capsule: its rounded ends sit on this axis.
enum class CapsuleDirection2D { Vertical, Horizontal };

} // namespace Engine::Physics2D
