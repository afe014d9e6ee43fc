#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine::Render {
class Material;
class SpriteRenderer;
} // namespace Engine::Render
namespace Fernhollow::Easing {
class IEasingCoroutine;
}
namespace Fernhollow::Enemy {
class DissolveSettings;
}

namespace Fernhollow::Field {

// A decoration lying on a ground chunk (tree, rock, flowers, ...). Pooled by
// the field; it can dissolve away when a boss arena closes over it.
class PropBehavior : public Engine::Core::Component {
public:
    // Authored.
    Engine::Render::SpriteRenderer* spriteRenderer = nullptr;
    std::shared_ptr<const Enemy::DissolveSettings> dissolveSettings;

    static int OverlayId();
    static int DissolveId();

    // Eats the prop away with the dissolve shader, then puts it back in its pool.
    void Dissolve();
    bool IsDissolving() const;

    const std::shared_ptr<Engine::Render::Material>& SharedMaterial() const { return sharedMaterial; }
    const std::shared_ptr<Engine::Render::Material>& EffectsMaterial() const { return effectsMaterial; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Restore();

    std::shared_ptr<Engine::Render::Material> sharedMaterial;
    // A private copy, so one prop's dissolve leaves the others whole.
    std::shared_ptr<Engine::Render::Material> effectsMaterial;
    std::shared_ptr<Easing::IEasingCoroutine> dissolveTween;
};

} // namespace Fernhollow::Field
