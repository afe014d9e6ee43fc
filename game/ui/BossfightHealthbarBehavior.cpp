/*
 * Turns a boss's health into the right padding of a mask and keeps the boss's name current. Init
 * sets the name and a full bar, Show fades it in, and SetBoss subscribes to the boss's events,
 * which then move the bar through SetValue and SetProgress. Hiding, death, a change of boss and
 * destruction each call Unlink to drop those subscriptions.
 */
#include "game/ui/BossfightHealthbarBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/enemies/EnemyBehavior.h"

#include <algorithm>
#include <cmath>

namespace Fernhollow::UI {

using Easing::EasingExtensions;

void BossfightHealthbarBehavior::Init(const std::string& displayName)
{
    Init([displayName] { return displayName; });
}

void BossfightHealthbarBehavior::Init(std::function<std::string()> displayName)
{
    nameSource = std::move(displayName);
    ShowName();
    // The listener holds a Ref instead of this, so a call after the bar is gone finds null and
    // does nothing.
    auto self = SelfRef<BossfightHealthbarBehavior>();
    language.Listen([self] {
        if (BossfightHealthbarBehavior* bar = self.Get()) {
            bar->ShowName();
        }
    });
    SetProgress(1.0f);
}

void BossfightHealthbarBehavior::ShowName()
{
    if (bossNameLabel && nameSource) {
        bossNameLabel->SetText(nameSource());
    }
}

void BossfightHealthbarBehavior::Show()
{
    GetGameObject()->SetActive(true);
    // A fade-out still running from Hide would pull the same alpha the other way.
    EasingExtensions::StopIfExists(fade);
    if (canvasGroup) {
        fade = EasingExtensions::DoAlpha(canvasGroup, 1.0f, FADE_SECONDS);
    }
}

void BossfightHealthbarBehavior::Hide()
{
    EasingExtensions::StopIfExists(fade);
    // Unlinked before the fade, so the bar stands still while it disappears.
    Unlink();
    auto self = GetGameObject()->SelfRef();
    if (!canvasGroup) {
        GetGameObject()->SetActive(false);
        return;
    }
    fade = EasingExtensions::DoAlpha(canvasGroup, 0.0f, FADE_SECONDS)->SetOnFinish([self] {
        if (Engine::Core::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

void BossfightHealthbarBehavior::SetProgress(float value)
{
    // clamp would let NaN through, so a value that is not finite, infinity included, counts as
    // empty.
    progress = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (!rectMask) {
        return;
    }
    const Engine::UI::RectTransform* rect = rectMask->GetRectTransform();
    const float width = rect ? rect->GetRect().width : 0.0f;
    Engine::UI::Insets padding = rectMask->Padding();
    // The padding is the missing share of the width: progress 0.25 on a 400 wide mask pads 300 and
    // leaves 100 visible.
    padding.right = (1.0f - progress) * width;
    rectMask->SetPadding(padding);
}

void BossfightHealthbarBehavior::SetValue(float hp, float maxHP) { SetProgress(maxHP > 0.0f ? hp / maxHP : 0.0f); }

void BossfightHealthbarBehavior::SetBoss(Enemy::EnemyBehavior* value)
{
    // Runs before the null check, so passing null just lets go of the current boss and leaves the
    // bar as it was.
    Unlink();
    if (!value) {
        return;
    }
    boss = value->SelfRef<Enemy::EnemyBehavior>();
    auto self = SelfRef<BossfightHealthbarBehavior>();
    healthToken = value->onHealthChanged.Subscribe([self](float hp, float maxHP) {
        if (BossfightHealthbarBehavior* bar = self.Get()) {
            bar->OnBossHealthChanged(hp, maxHP);
        }
    });
    diedToken = value->onEnemyDied.Subscribe([self](Enemy::EnemyBehavior* enemy) {
        if (BossfightHealthbarBehavior* bar = self.Get()) {
            bar->OnBossDied(enemy);
        }
    });
    // The subscription reports later changes only; this shows the health the boss has now.
    SetValue(value->HP(), value->MaxHP());
}

void BossfightHealthbarBehavior::OnBossHealthChanged(float hp, float maxHP) { SetValue(hp, maxHP); }

void BossfightHealthbarBehavior::OnBossDied(Enemy::EnemyBehavior* enemy)
{
    (void)enemy;
    SetProgress(0.0f);
    Unlink();
}

void BossfightHealthbarBehavior::Unlink()
{
    if (Enemy::EnemyBehavior* linked = boss.Get()) {
        if (healthToken != 0) {
            linked->onHealthChanged.Unsubscribe(healthToken);
        }
        if (diedToken != 0) {
            linked->onEnemyDied.Unsubscribe(diedToken);
        }
    }
    // Cleared even when the boss is already gone, so a second call has nothing to undo.
    healthToken = 0;
    diedToken = 0;
    boss.Reset();
}

void BossfightHealthbarBehavior::OnDestroy()
{
    language.Stop();
    EasingExtensions::StopIfExists(fade);
    Unlink();
}

} // namespace Fernhollow::UI
