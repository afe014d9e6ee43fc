/*
 * Applies text, placement and colour to one pooled floating label. Placement goes to the
 * RectTransform, which must be assigned; text and colour go to the Text component and are skipped
 * without one. Opacity and colour are set separately, each keeping the other's part, so a label
 * can be recoloured in the middle of a fade.
 */
#include "game/ui/worldtext/TextIndicatorBehavior.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Fernhollow::UI {

void TextIndicatorBehavior::SetText(std::string text)
{
    if (textComponent != nullptr) {
        textComponent->SetText(std::move(text));
    }
}

void TextIndicatorBehavior::SetAnchors(Engine::Core::Vector2 viewportPosition)
{
    // Equal min and max anchors make a point, so the label moves with the viewport position
    // without stretching.
    rectTransform->SetAnchors(viewportPosition, viewportPosition);
}

void TextIndicatorBehavior::SetPosition(Engine::Core::Vector2 position)
{
    rectTransform->SetAnchoredPosition(position);
}

void TextIndicatorBehavior::SetScale(float scale) { rectTransform->SetLocalScale({scale, scale, scale}); }

void TextIndicatorBehavior::SetAnimationParameters(const Engine::Render::Vector4& p)
{
    // Does the work of SetScale, SetPosition and SetAnchors in one call per frame; the sideways
    // offset is reset to zero.
    rectTransform->SetLocalScale({p.x, p.x, p.x});
    rectTransform->SetAnchoredPosition({0.0f, p.y});
    rectTransform->SetAnchors({p.z, p.w}, {p.z, p.w});
}

void TextIndicatorBehavior::SetAlpha(float alpha)
{
    if (textComponent != nullptr) {
        textComponent->SetColor(textComponent->GetColor().WithAlpha(alpha));
        // The outline has its own alpha and would stay visible around a faded text.
        const Engine::Core::Color outline = textComponent->OutlineColor();
        textComponent->SetOutlineColor(outline.WithAlpha(alpha));
    }
}

} // namespace Fernhollow::UI

namespace Fernhollow::UI {

void TextIndicatorBehavior::SetColors(Engine::Core::Color text, Engine::Core::Color outline)
{
    if (textComponent != nullptr) {
        textComponent->SetColor(text.WithAlpha(textComponent->GetColor().a));
        textComponent->SetOutlineColor(outline.WithAlpha(textComponent->OutlineColor().a));
    }
}

} // namespace Fernhollow::UI
