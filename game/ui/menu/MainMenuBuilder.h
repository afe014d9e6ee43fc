#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine::UI {
class Button;
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace Fernhollow {
class StagesDatabase;
}
namespace Fernhollow::Currencies {
class CurrenciesDatabase;
class CurrencyScreenIndicatorBehavior;
} // namespace Fernhollow::Currencies

namespace Fernhollow::Menu {

class LobbyWindowBehavior;
class MainMenuScreenBehavior;
class SettingsWindowBehavior;

// Lays out the main menu's screen: the camera, the canvas with its scaler and
// safe area, the forest backdrop, the lobby with its stage card, gold and
// continue prompt, and the upgrades, characters and settings windows.
class MainMenuBuilder {
public:
    static constexpr const char* CURRENCIES_FILE = "ui/menu/currencies.json";
    static constexpr int CANVAS_SORTING_ORDER = 0;

    struct Screen {
        Engine::UI::Canvas* canvas = nullptr;
        Engine::UI::RectTransform* safeArea = nullptr;
        MainMenuScreenBehavior* screen = nullptr;
        LobbyWindowBehavior* lobby = nullptr;
        SettingsWindowBehavior* settings = nullptr;
        Currencies::CurrencyScreenIndicatorBehavior* gold = nullptr;
        Engine::UI::Button* adButton = nullptr;
    };

    // Builds under an awake hold, so every authored field is in place before
    // anything wakes up.
    static Screen Build(std::shared_ptr<const StagesDatabase> stages);

    // The content folder's currency list, loaded and checked against the
    // sprite library once per process. Throws Engine::Core::LoadError.
    static std::shared_ptr<const Currencies::CurrenciesDatabase> Currencies(const std::string& contentDir);
    static void ClearCache();
};

} // namespace Fernhollow::Menu
