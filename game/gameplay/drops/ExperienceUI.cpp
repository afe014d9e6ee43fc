/*
 * Shows the XP bar and the level label. The bar is never resized: SetProgress changes the right
 * padding of its mask. SetLevelText remembers the number it shows, so the language listener set up
 * in Awake can write the label again in the new language.
 */
#include "game/gameplay/drops/ExperienceUI.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fernhollow::Drops {

std::string ExperienceUI::FormatLevel(std::int32_t levelNumber)
{
    return Localization::Format(LEVEL_TEXT_FORMAT, {std::to_string(levelNumber)});
}

void ExperienceUI::Awake()
{
    language.Listen([this] { SetLevelText(shownLevel); });
}

void ExperienceUI::SetProgress(float progress)
{
    if (rectMask == nullptr) {
        return;
    }
    // More than a level's worth waits in the level-up queue; the bar shows full meanwhile.
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    const Engine::UI::RectTransform* rect = rectMask->GetRectTransform();
    const float width = rect != nullptr ? rect->GetRect().width : 0.0f;
    Engine::UI::Insets padding = rectMask->Padding();
    // Padding is the hidden part: at a width of 200 and a progress of 0.25, 150 is cut off and 50
    // stays visible.
    padding.right = (1.0f - p) * width;
    rectMask->SetPadding(padding);
}

void ExperienceUI::SetLevelText(std::int32_t levelNumber)
{
    shownLevel = levelNumber;
    if (levelText != nullptr) {
        levelText->SetText(FormatLevel(levelNumber));
    }
}

} // namespace Fernhollow::Drops
