#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
class SpriteRenderer;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::Gameplay {

// A world-space bar of hit points: a fill cut by a sprite mask that shrinks
// towards the left as HP drops. It owns the HP numbers of its holder.
class HealthbarBehavior : public Engine::Core::Component {
public:
    static constexpr float FADE_DURATION = 0.3f;

    // Authored.
    Engine::Render::SpriteRenderer* fillImage = nullptr;
    Engine::Render::SpriteRenderer* backgroundImage = nullptr;
    Engine::Core::Transform* maskTransform = nullptr;
    // Mask shift (local units) at zero HP, and its x scale at full HP.
    float maskMaxPosition = 0.5f;
    float maskMaxScale = 1.0f;
    // Below this fraction of the maximum the fill pulses towards warningColor
    // (0 turns the warning off).
    float warningFraction = 0.0f;
    Engine::Core::Color warningColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Pulses a second while warning.
    float warningRate = 2.5f;
    // The sound (by name hash) played as the warning starts; 0 is silent.
    std::int32_t lowHealthSound = 0;

    float MaxHP() const { return maxHP; }
    float HP() const { return hp; }
    bool IsZero() const { return hp <= 0.0f; }
    bool IsMax() const { return hp >= maxHP; }
    bool IsShown() const { return isShown; }
    bool AutoShowOnChanged() const { return autoShowOnChaned; }
    bool AutoHideWhenMax() const { return autoHideWhenMax; }

    virtual void Init(float maxHP);
    virtual void SetAutoShowOnChanged(bool value);
    virtual void SetAutoHideWhenMax(bool value);
    virtual void AddHP(float value);
    virtual void AddPercentage(float percent);
    virtual void Subtract(float value);
    // Refills from 0 over duration seconds (game time) and shows the bar.
    virtual void ResetHP(float duration);
    virtual void ChangeMaxHP(float newMaxHP, bool scaleHP);
    virtual void Redraw();
    virtual void Show();
    virtual void Hide();
    virtual void ForceHide();
    virtual void SetAlpha(float alpha);

    // The fill's alpha (1 when there is no fill).
    float CurrentAlpha() const;
    // Alive and below warningFraction of the maximum.
    bool IsWarning() const { return hp > 0.0f && maxHP > 0.0f && hp < warningFraction * maxHP; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeTo(float target);

    float maxHP = 1.0f;
    float hp = 1.0f;
    bool autoShowOnChaned = false;
    bool autoHideWhenMax = false;
    bool isShown = false;
    std::shared_ptr<Easing::IEasingCoroutine> fade;
    std::shared_ptr<Easing::IEasingCoroutine> refill;
    // The fill's own colour, restored when the warning ends.
    Engine::Core::Color fillColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Core::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool pulsing = false;
};

} // namespace Fernhollow::Gameplay
