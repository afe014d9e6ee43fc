/*
 * Ties a label to a string-table key and its values. Attach adds the component to the label's own
 * object, SetKey stores both parts, and Apply formats and shows them, again whenever the language
 * listener fires.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/TextFit.h"

namespace Fernhollow::UI {

LocalizedText* LocalizedText::Attach(Engine::UI::Text* label, std::string key, std::vector<std::string> values)
{
    auto* localized = label->GetGameObject()->AddComponent<LocalizedText>();
    // Must come before SetKey, whose Apply shows nothing while label is null.
    localized->label = label;
    localized->SetKey(std::move(key), std::move(values));
    localized->listener.Listen([localized] { localized->Apply(); });
    return localized;
}

void LocalizedText::SetKey(std::string nextKey, std::vector<std::string> nextValues)
{
    key = std::move(nextKey);
    values = std::move(nextValues);
    Apply();
}

void LocalizedText::Apply()
{
    if (label == nullptr) {
        return;
    }
    TextFit::Show(label, Localization::Format(key, values));
}

} // namespace Fernhollow::UI
