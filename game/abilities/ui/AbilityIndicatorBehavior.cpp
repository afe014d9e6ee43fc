/*
 * Switches one slot between a held ability, an empty frame and hidden. Both Show forms activate
 * the object and set the icon's alpha, so they can follow each other in any order.
 */
#include "game/abilities/ui/AbilityIndicatorBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Fernhollow::Abilities {

void AbilityIndicatorBehavior::Show(const Engine::Render::Sprite* icon, int level, bool showLevel)
{
    GetGameObject()->SetActive(true);
    if (iconImage) {
        iconImage->SetSprite(icon);
        iconImage->SetColor(iconImage->GetColor().WithAlpha(1.0f));
    }
    if (levelText) {
        levelText->GetGameObject()->SetActive(showLevel);
        // Index 0 reads as 1.
        levelText->SetText(std::to_string(level + 1));
    }
}

void AbilityIndicatorBehavior::Show()
{
    GetGameObject()->SetActive(true);
    if (iconImage) {
        iconImage->SetSprite(nullptr);
        // An empty slot keeps its frame but makes the icon fully transparent; the other Show
        // restores the alpha to 1.
        iconImage->SetColor(iconImage->GetColor().WithAlpha(0.0f));
    }
    if (levelText) {
        levelText->SetText("");
    }
}

void AbilityIndicatorBehavior::Hide() { GetGameObject()->SetActive(false); }

} // namespace Fernhollow::Abilities
