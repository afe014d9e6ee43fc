/*
 * Keeps an icon and a number side by side as the number's width changes. Awake measures the
 * authored gap, which must happen before the first repositioning; SetAmount then changes the text,
 * and RecalculatePositions fits the label to it and places both parts again with that gap.
 */
#include "game/ui/ScalingLabelBehavior.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Fernhollow::UI {

using Engine::UI::RectTransform;

void ScalingLabelBehavior::Awake()
{
    if (!label || !icon) {
        return;
    }
    const RectTransform* labelRect = label->GetRectTransform();
    const RectTransform* iconRect = icon->GetRectTransform();
    // Label's left edge minus icon's right edge, taking positions as centres. An icon at 20, 40
    // wide, and a label at 100, 80 wide, give 60 - 40 = 20.
    spacing = (labelRect->AnchoredPosition().x - labelRect->GetRect().width / 2.0f) -
        (iconRect->AnchoredPosition().x + iconRect->GetRect().width / 2.0f);
}

void ScalingLabelBehavior::SetAmount(std::int32_t amount)
{
    if (label) {
        label->SetText(std::to_string(amount));
    }
    RecalculatePositions();
}

void ScalingLabelBehavior::RecalculatePositions()
{
    if (!label || !icon) {
        return;
    }
    RectTransform* labelRect = label->GetRectTransform();
    RectTransform* iconRect = icon->GetRectTransform();
    // Resized first, because the width read next feeds every position below.
    labelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, label->PreferredWidth());
    const float l = labelRect->GetRect().width;
    const float i = iconRect->GetRect().width;
    const float s = spacing;
    float iconX = 0.0f;
    float labelX = 0.0f;
    // With icon 40, gap 10 and label 50, Left puts the centres at 20 and 75, Center at -30 and 25,
    // Right at -80 and -25.
    switch (aligment) {
    case AligmentType::Left:
        iconX = i / 2.0f;
        labelX = i + s + l / 2.0f;
        break;
    case AligmentType::Center:
        iconX = i / 2.0f - (l + i + s) / 2.0f;
        labelX = (l + i + s) / 2.0f - l / 2.0f;
        break;
    case AligmentType::Right:
        iconX = -l - s - i / 2.0f;
        labelX = -l / 2.0f;
        break;
    default:
        // An alignment from a newer layout: leave the authored places alone.
        return;
    }
    iconRect->SetAnchoredPosition({iconX, iconRect->AnchoredPosition().y});
    labelRect->SetAnchoredPosition({labelX, labelRect->AnchoredPosition().y});
}

} // namespace Fernhollow::UI
