/*
 * Sets a label's text and steps its font down until the text fits, keeping the starting size in a
 * component on the label's own object.
 */
#include "game/ui/TextFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Fernhollow::UI {

void TextFit::Show(Engine::UI::Text* label, std::string text)
{
    if (label == nullptr) {
        return;
    }
    auto* fit = label->GetGameObject()->GetComponent<TextFit>();
    if (fit == nullptr) {
        // Only the first call records the size; later the label may already be shrunk.
        fit = label->GetGameObject()->AddComponent<TextFit>();
        fit->authoredSize = label->FontSize();
    }
    label->SetText(std::move(text));
    constexpr float SMALLEST = 0.6f;
    constexpr float STEP = 0.05f;
    // Undoes an earlier shrink even when the checks below return early.
    label->SetFontSize(fit->authoredSize);
    const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(label->GetTransform());
    if (rect == nullptr) {
        return;
    }
    const Engine::Core::Rect box = rect->GetRect();
    if (box.width <= 0.0f || box.height <= 0.0f) {
        return;
    }
    for (float scale = 1.0f; scale >= SMALLEST; scale -= STEP) {
        label->SetFontSize(fit->authoredSize * scale);
        const bool fits = label->Wrap() ? label->PreferredHeight() <= box.height : label->PreferredWidth() <= box.width;
        if (fits) {
            return;
        }
    }
}

} // namespace Fernhollow::UI
