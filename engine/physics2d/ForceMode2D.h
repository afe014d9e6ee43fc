#pragma once

namespace Engine::Physics2D {

// Force: applied over the next physics step (scaled by its length).
// Impulse: an instant change of momentum (velocity += impulse / mass).
enum class ForceMode2D { Force, Impulse };

} // namespace Engine::Physics2D
