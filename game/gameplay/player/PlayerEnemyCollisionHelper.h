#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace Fernhollow::Gameplay {

// Sits on the child object that carries the player's trigger collider and
// hands its contacts to the player.
class PlayerEnemyCollisionHelper : public Engine::Core::Component, public Engine::Physics2D::TriggerListener2D {
protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Physics2D::Collider2D& other) override;
};

} // namespace Fernhollow::Gameplay
