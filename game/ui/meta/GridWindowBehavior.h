#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "game/input/InputType.h"
#include "game/ui/WindowInputHooks.h"
#include "game/ui/menu/IMenuWindow.h"

#include <functional>
#include <vector>

namespace Engine::UI {
class Button;
class RectTransform;
class ScrollRect;
} // namespace Engine::UI

namespace Fernhollow::UI {

class GridItemBehavior;

// A main-menu window that lists cards in a scrollable two-column grid with a
// back button below it: the upgrades and the characters windows. The menu
// screen drives it through IMenuWindow; while open it listens to UI/Back
// (which clicks the back button) and to input mode switches. Every card's button has explicit
// navigation through the grid, and a card that navigation selects outside the
// view scrolls the grid one row towards it.
class GridWindowBehavior : public Engine::Core::Component, public Menu::IMenuWindow {
public:
    // Added to an item's height for one scroll step: the grid's row gap.
    static constexpr float ROW_GAP = 37.0f;
    static constexpr int COLUMNS = 2;

    // Authored.
    Engine::UI::RectTransform* itemsParent = nullptr;
    Engine::UI::ScrollRect* scrollView = nullptr;
    Engine::UI::Button* backButton = nullptr;
    // Grid layout of the cards inside itemsParent.
    Engine::Core::Vector2 cellSize{700.0f, 200.0f};
    float columnGap = 40.0f;
    float padding = 16.0f;

    void Open() override;
    void Close() override;
    bool IsOpen() const { return isOpen; }

    void OnBackInputClicked();
    void OnInputChanged(Input::InputType previous, Input::InputType current);
    // Scrolls one row when the card lies beyond half the view's height.
    void OnItemSelected(GridItemBehavior* item);
    // Strictly inside half the view's height above or below its centre.
    bool IsOnScreen(const GridItemBehavior* item) const;
    void ResetNavigation();
    // Drops every card's save subscriptions (the menu does it when it goes).
    void Clear() override;

    const std::vector<GridItemBehavior*>& GridItems() const { return items; }

protected:
    void OnDestroy() override;

    // The back button's click runs the callback (one per Init).
    void BindBackButton(std::function<void()> onBackButtonClicked);
    // Puts a new card in the next grid cell and follows its navigation.
    void AddItem(GridItemBehavior* item);

private:
    Engine::Routines::Routine TakeSelectionNextFrame();
    void SelectDefault(bool preferOnScreen);
    void LayoutItems();
    // The card's centre in the scroll view's local space.
    float ViewY(const GridItemBehavior* item) const;
    float ViewHeight() const;

    std::vector<GridItemBehavior*> items;
    UI::WindowInputHooks inputHooks;
    Engine::Core::EventToken backToken = 0;
    bool isOpen = false;
};

} // namespace Fernhollow::UI
