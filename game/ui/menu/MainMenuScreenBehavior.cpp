/*
 * Swaps the main menu between its lobby and three windows. Start gives each of them callbacks into
 * this component, so a lobby button ends in Show, which closes the lobby and opens a window, and a
 * window's back callback ends in Hide, which does the reverse. Windows are looked up through their
 * slot on each use, so one whose component is gone is skipped.
 */
#include "game/ui/menu/MainMenuScreenBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/menu/IMenuWindow.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

namespace Fernhollow::Menu {

void MainMenuScreenBehavior::Awake() { canvas = GetComponent<Engine::UI::Canvas>(); }

void MainMenuScreenBehavior::Start()
{
    if (lobbyWindow) {
        lobbyWindow->Init([this] { ShowUpgrades(); }, [this] { ShowSettings(); }, [this] { ShowCharacters(); });
    }
    if (IMenuWindow* window = upgradesWindow.Get()) {
        window->Init([this] { HideUpgrades(); });
    }
    if (IMenuWindow* window = settingsWindow.Get()) {
        window->Init([this] { HideSettings(); });
    }
    if (IMenuWindow* window = charactersWindow.Get()) {
        window->Init([this] { HideCharacters(); });
    }
}

void MainMenuScreenBehavior::OnDestroy()
{
    // The list items hold subscriptions to save records that outlive the menu.
    if (IMenuWindow* window = charactersWindow.Get()) {
        window->Clear();
    }
    if (IMenuWindow* window = upgradesWindow.Get()) {
        window->Clear();
    }
}

// The lobby closes first, so it is not still open when the window's Open runs.
void MainMenuScreenBehavior::Show(const WindowSlot& slot)
{
    if (lobbyWindow) {
        lobbyWindow->Close();
    }
    if (IMenuWindow* window = slot.Get()) {
        window->Open();
    }
}

// The reverse order of Show: the window's Close has finished before the lobby's Open runs.
void MainMenuScreenBehavior::Hide(const WindowSlot& slot)
{
    if (IMenuWindow* window = slot.Get()) {
        window->Close();
    }
    if (lobbyWindow) {
        lobbyWindow->Open();
    }
}

void MainMenuScreenBehavior::ShowUpgrades() { Show(upgradesWindow); }
void MainMenuScreenBehavior::HideUpgrades() { Hide(upgradesWindow); }
void MainMenuScreenBehavior::ShowCharacters() { Show(charactersWindow); }
void MainMenuScreenBehavior::HideCharacters() { Hide(charactersWindow); }
void MainMenuScreenBehavior::ShowSettings() { Show(settingsWindow); }
void MainMenuScreenBehavior::HideSettings() { Hide(settingsWindow); }

} // namespace Fernhollow::Menu
