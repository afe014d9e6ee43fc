#pragma once

#include "engine/core/Component.h"

namespace Fernhollow::Gameplay {

// Sits on the child object that carries the player's trigger collider and
// hands its contacts to the player.
class PlayerEnemyCollisionHelper : public Engine::Core::Component {
protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Physics2D::Collider2D& other) override;
};

} // namespace Fernhollow::Gameplay
