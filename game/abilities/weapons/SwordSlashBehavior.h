#pragma once

#include "engine/core/Event.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/common/pools/ObjectTemplate.h"

#include <memory>

namespace Engine::Physics2D {
class Collider2D;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Abilities {

// One melee slash of the sword weapons: it shows for `duration` seconds but
// hurts only during its first HIT_WINDOW seconds, then returns to its pool.
class SwordSlashBehavior : public ProjectileBehavior {
public:
    static constexpr float HIT_WINDOW = 0.1f;
    static constexpr float SLASH_DURATION = 0.25f;

    // A slash that reaches forward from the character along its local +x,
    // drawn with `sprite`, lasting SLASH_DURATION.
    static Pool::ObjectTemplate Template(const char* name, const char* sprite);

    // Authored.
    Engine::Physics2D::Collider2D* slashCollider = nullptr;
    float duration = 0.3f;

    // Scale set by the weapon before Init (times the player's size multiplier).
    float Size() const { return size; }
    void SetSize(float value) { size = value; }

    void Init() override;
    // Stops both timers, returns to the pool and re-arms the collider.
    void Disable();

    Engine::Core::Event<SwordSlashBehavior*> onFinished;

protected:
    void OnDestroy() override;

private:
    void StopTimers();

    float size = 1.0f;
    std::shared_ptr<Easing::IEasingCoroutine> colliderTimer;
    std::shared_ptr<Easing::IEasingCoroutine> finishTimer;
};

} // namespace Fernhollow::Abilities
