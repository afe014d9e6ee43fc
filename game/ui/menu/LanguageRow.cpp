/*
 * Builds a button that steps through the languages and keeps its caption in the current one. A
 * press runs ShowNext, which only changes the language in the strings service; the caption follows
 * through the language listener, which calls Refresh, so a switch made anywhere else updates the
 * row by the same path.
 */
#include "game/ui/menu/LanguageRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/GameController.h"
#include "game/ui/TextFit.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIStyle.h"

#include <algorithm>

namespace Fernhollow::Menu {

using Localization::Language;

LanguageRow* LanguageRow::Build(Engine::UI::RectTransform* panel, Engine::Core::Vector2 position,
                                Engine::Core::Vector2 size, bool compact)
{
    Engine::UI::Button* button = UI::UIKit::Button(panel, "Language Button", "", position, size,
                                                   UI::UIKit::ButtonLook::Secondary, UI::UIStyle::FONT_BUTTON);
    auto* row = button->GetGameObject()->AddComponent<LanguageRow>();
    row->button = button;
    row->compact = compact;
    if (Engine::Core::Transform* text = button->GetTransform()->Find("Label")) {
        row->label = text->GetGameObject()->GetComponent<Engine::UI::Text>();
    }
    // Here rather than on Awake: a row in a window built hidden must follow a
    // switch made elsewhere before it first shows.
    button->OnClick().Subscribe([row] { row->ShowNext(); });
    // The callback holds a bare pointer to the row, so OnDestroy must stop the listener.
    row->language.Listen([row] { row->Refresh(); });
    // The button was created with an empty caption; this fills it before any switch happens.
    row->Refresh();
    return row;
}

// The last language leads back to the first. A value that is not in the list also gives the first,
// and is tested before the step because end + 1 would be out of range.
Language LanguageRow::Next(Language current)
{
    const auto* at = std::find(Localization::ALL_LANGUAGES.begin(), Localization::ALL_LANGUAGES.end(), current);
    const auto next = at == Localization::ALL_LANGUAGES.end() ? Localization::ALL_LANGUAGES.begin() : at + 1;
    return next == Localization::ALL_LANGUAGES.end() ? Localization::ALL_LANGUAGES.front() : *next;
}

// Without a strings service the press does nothing.
void LanguageRow::ShowNext()
{
    if (Localization::Strings* strings = GameController::Strings()) {
        strings->SetLanguage(Next(strings->Current()));
    }
}

void LanguageRow::Refresh()
{
    const Localization::Strings* strings = GameController::Strings();
    const Language current = strings ? strings->Current() : Localization::DEFAULT_LANGUAGE;
    // Each language is named in itself, so a player who cannot read the
    // current one still finds their own.
    const std::string name = Localization::Text("language." + std::string(Localization::LanguageCode(current)));
    UI::TextFit::Show(label, compact ? name : Localization::Format("settings.language", {name}));
}

} // namespace Fernhollow::Menu
