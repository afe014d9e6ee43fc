#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/localization/Strings.h"

namespace Engine::UI {
class Button;
class RectTransform;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Menu {

// The language choice of the settings and pause windows: a button that reads
// "language: <name>" and switches to the next language when pressed, through
// the game controller's strings service (which keeps the choice in the save store).
class LanguageRow : public Engine::Core::Component {
public:
    // A row of `size` at `position` on the panel; a compact one shows only
    // the language's name (each language is named in itself, so it reads as
    // a language choice in any language).
    static LanguageRow* Build(Engine::UI::RectTransform* panel, Engine::Core::Vector2 position,
                              Engine::Core::Vector2 size, bool compact = false);

    // Authored.
    Engine::UI::Button* button = nullptr;
    Engine::UI::Text* label = nullptr;
    bool compact = false;

    // The language after the current one, wrapping round.
    static Localization::Language Next(Localization::Language current);
    void ShowNext();
    void Refresh();

protected:
    void OnDestroy() override { language.Stop(); }

private:
    Localization::LanguageListener language;
};

} // namespace Fernhollow::Menu
