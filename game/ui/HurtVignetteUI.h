#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Image;
}
namespace Fernhollow::Gameplay {
class PlayerBehavior;
}

namespace Fernhollow::UI {

// Red creeping in from the screen's edges: a flash with every hit the player
// takes, and a slow beat while health is low. Off when the player turned
// flashes off.
class HurtVignetteUI : public Engine::Core::Component {
public:
    // Alpha of the flash of a hit, before the share of health it took adds to it.
    static constexpr float HIT_ALPHA = 0.55f;
    // Seconds the flash of a hit takes to fade.
    static constexpr float FADE_SECONDS = 0.4f;
    // The low-health beat's alpha range and rate (beats a second).
    static constexpr float LOW_ALPHA_MIN = 0.12f;
    static constexpr float LOW_ALPHA_MAX = 0.3f;
    static constexpr float LOW_RATE = 1.4f;

    // Authored.
    Engine::UI::Image* image = nullptr;

    float Alpha() const { return alpha; }
    void OnPlayerDamaged(float lost);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Follow(Gameplay::PlayerBehavior* player);
    void Apply(float value);

    Engine::Core::Ref<Engine::Core::Component> followed;
    Engine::Core::EventToken token = 0;
    float flash = 0.0f;
    float alpha = 0.0f;
};

} // namespace Fernhollow::UI
