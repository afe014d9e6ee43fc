#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Fernhollow::Gameplay {

// Keeps its object at a fixed offset from the player; stays where it was
// once the player is gone.
class FollowPlayerBehavior : public Engine::Core::Component {
public:
    Engine::Core::Vector3 offset{};

protected:
    void Update() override;
};

} // namespace Fernhollow::Gameplay
