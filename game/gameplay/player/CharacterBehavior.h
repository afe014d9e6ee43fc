#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/gameplay/player/ICharacterBehavior.h"

#include <memory>

namespace Engine::Render {
class SpriteRenderer;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Gameplay {

// The root of a character template: its sprite, state machine and hit flash.
// The defeat and revive animations play on real time (they run over a
// paused game); everything else on game time.
class CharacterBehavior : public Engine::Core::Component, public ICharacterBehavior {
public:
    static constexpr int DEFEAT_HASH = Engine::Anim::Animator::StringToHash("Defeat");
    static constexpr int REVIVE_HASH = Engine::Anim::Animator::StringToHash("Revive");
    static constexpr int SPEED_HASH = Engine::Anim::Animator::StringToHash("Speed");
    static constexpr float FLASH_HALF_DURATION = 0.05f;
    static int OverlayId();

    // Authored.
    Engine::Render::SpriteRenderer* playerSpriteRenderer = nullptr;
    Engine::Anim::Animator* animator = nullptr;
    Engine::Core::Color hitColor = Engine::Core::Color::White();
    Engine::Core::Transform* centerTransform = nullptr;

    Engine::Core::Transform* Transform() const override;
    Engine::Core::Transform* CenterTransform() const override { return centerTransform; }
    void SetSpeed(float speed) override;
    void SetLocalScale(Engine::Core::Vector3 scale) override;
    void PlayReviveAnimation() override;
    void PlayDefeatAnimation() override;
    void SetSortingOrder(int order) override;
    void FlashHit(std::function<void()> onFinish) override;

    bool IsFlashing() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Defeat and revive run on real time from the trigger until the animator
    // has entered and left them again.
    enum class RealTimeAnimation { None, Waiting, Playing };

    std::shared_ptr<Easing::IEasingCoroutine> flash;
    RealTimeAnimation realTimeAnimation = RealTimeAnimation::None;
};

} // namespace Fernhollow::Gameplay
