#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/localization/Strings.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::UI {
class CanvasGroup;
class RectMask2D;
class Text;
} // namespace Engine::UI
namespace Fernhollow::Enemy {
class EnemyBehavior;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

// The boss's health across the top of the HUD during a boss fight: the
// boss's name over a bar cut from the right by a mask. The boss clips drive
// it through the in-game screen; a linked boss moves the bar by itself.
class BossfightHealthbarBehavior : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // Authored.
    Engine::UI::RectMask2D* rectMask = nullptr;
    Engine::UI::Text* bossNameLabel = nullptr;
    Engine::UI::CanvasGroup* canvasGroup = nullptr;

    // The name shown, a full bar.
    void Init(const std::string& displayName);
    // The name read again after every language switch, so a fight that
    // outlasts the switch shows the boss in the new language.
    void Init(std::function<std::string()> displayName);
    void Show();
    void Hide();
    // 0 = empty, 1 = full.
    void SetProgress(float progress);
    void SetValue(float hp, float maxHP);
    // Follows the boss's health until it dies.
    void SetBoss(Enemy::EnemyBehavior* boss);

    void OnBossHealthChanged(float hp, float maxHP);
    void OnBossDied(Enemy::EnemyBehavior* enemy);

    Enemy::EnemyBehavior* Boss() const { return boss.Get(); }
    float Progress() const { return progress; }

protected:
    void OnDestroy() override;

private:
    void Unlink();
    void ShowName();

    std::function<std::string()> nameSource;
    Localization::LanguageListener language;
    Engine::Core::Ref<Enemy::EnemyBehavior> boss;
    Engine::Core::EventToken healthToken = 0;
    Engine::Core::EventToken diedToken = 0;
    std::shared_ptr<Easing::IEasingCoroutine> fade;
    float progress = 1.0f;
};

} // namespace Fernhollow::UI
