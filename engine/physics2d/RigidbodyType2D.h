#pragma once

namespace Engine::Physics2D {

// Dynamic bodies are moved by forces and pushed by contacts; kinematic ones
// move only by their velocity and push without being pushed; static ones
// stay where their transform puts them.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

} // namespace Engine::Physics2D
