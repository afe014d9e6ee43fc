#pragma once

#include "engine/core/Vector3.h"

#include <functional>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Gameplay {

// What the player drives on the visual character it created.
class ICharacterBehavior {
public:
    virtual ~ICharacterBehavior() = default;

    virtual Engine::Core::Transform* Transform() const = 0;
    // The visual centre (aim point), or none.
    virtual Engine::Core::Transform* CenterTransform() const = 0;
    // Movement magnitude for the run animation.
    virtual void SetSpeed(float speed) = 0;
    // x = +1 or -1 gives the facing.
    virtual void SetLocalScale(Engine::Core::Vector3 scale) = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual void PlayReviveAnimation() = 0;
    virtual void PlayDefeatAnimation() = 0;
    // A short hit flash; onFinish may be empty.
    virtual void FlashHit(std::function<void()> onFinish) = 0;
};

} // namespace Fernhollow::Gameplay
