/*
 * Lays cards out in a grid, links them for explicit navigation and scrolls the selected one into
 * view. A derived window binds the back button, adds its cards and then calls ResetNavigation.
 * Open shows the window and starts a routine that takes the selection and the Back action a frame
 * later; Close drops the input hooks and hides the window. When a card reports that the selection
 * reached it, OnItemSelected shifts the scroll content by one row if the card's centre is outside
 * the viewport.
 */
#include "game/ui/meta/GridWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/meta/GridItemBehavior.h"

#include <algorithm>
#include <cstddef>

namespace Fernhollow::UI {

using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::UI::RectTransform;

void GridWindowBehavior::BindBackButton(std::function<void()> onBackButtonClicked)
{
    if (!backButton) {
        return;
    }
    // Binding again replaces the callback; otherwise one press would run both the old and the new
    // one.
    if (backToken != 0) {
        backButton->OnClick().Unsubscribe(backToken);
    }
    backToken = backButton->OnClick().Subscribe(std::move(onBackButtonClicked));
}

void GridWindowBehavior::AddItem(GridItemBehavior* item)
{
    if (!item) {
        return;
    }
    auto self = SelfRef<GridWindowBehavior>();
    item->onNavigationSelected.Subscribe([self](GridItemBehavior* selected) {
        if (GridWindowBehavior* window = self.Get()) {
            window->OnItemSelected(selected);
        }
    });
    items.push_back(item);
    // Positions and content height are refreshed on each add, but navigation is not: call
    // ResetNavigation after the last card.
    LayoutItems();
}

void GridWindowBehavior::LayoutItems()
{
    // Rounds up, so a half-filled row counts: five cards in two columns make three rows.
    const std::size_t rows = (items.size() + COLUMNS - 1) / COLUMNS;
    for (std::size_t i = 0; i < items.size(); ++i) {
        RectTransform* rect = items[i]->Rect();
        if (!rect) {
            continue;
        }
        const float column = static_cast<float>(i % COLUMNS);
        const float row = static_cast<float>(i / COLUMNS);
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale(Vector3::One());
        // Offsets run from the parent's top centre. With a cell width of 300 and a gap of 20, the
        // columns sit at -160 and 160; the 0.5 centres exactly two columns.
        const float x = (column - 0.5f) * (cellSize.x + columnGap);
        // Y points up, so rows go negative. With padding 10, cell height 100 and a row gap of 20,
        // the first row's centre is at -60 and the second's at -180.
        const float y = -(padding + cellSize.y * 0.5f + row * (cellSize.y + ROW_GAP));
        rect->SetAnchoredPosition3D({x, y, 0.0f});
    }
    if (itemsParent) {
        const float rowCount = static_cast<float>(rows);
        // With the same numbers, three rows need 20 + 300 + 40 = 360. Zero rows are handled apart,
        // as the formula would subtract a gap.
        const float height = rows == 0 ? 0.0f : 2.0f * padding + rowCount * cellSize.y + (rowCount - 1.0f) * ROW_GAP;
        itemsParent->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
    }
}

void GridWindowBehavior::ResetNavigation()
{
    const int n = static_cast<int>(items.size());
    // Indexes outside the list give null, meaning no neighbour, so the callers need no bounds
    // checks for up and left.
    auto at = [this, n](int i) -> Engine::UI::Selectable* {
        return i >= 0 && i < n ? items[static_cast<std::size_t>(i)]->Selectable() : nullptr;
    };
    Engine::UI::Selectable* back = backButton;
    for (int i = 0; i < n; ++i) {
        Engine::UI::Selectable* own = at(i);
        if (!own) {
            continue;
        }
        // Left and right follow list order across row ends: in two columns, right from card 1 goes
        // to card 2. With five cards, down from card 3 would be index 5, so it leads to the back
        // button.
        Engine::UI::Selectable* right = i + 1 < n ? at(i + 1) : back;
        Engine::UI::Selectable* down = i + COLUMNS < n ? at(i + COLUMNS) : back;
        own->SetExplicitNavigation(at(i - COLUMNS), down, at(i - 1), right);
    }
    if (backButton && n > 0) {
        backButton->SetExplicitNavigation(at(n - 1), nullptr, nullptr, nullptr);
    }
}

void GridWindowBehavior::Open()
{
    GetGameObject()->SetActive(true);
    isOpen = true;
    StartRoutine(TakeSelectionNextFrame());
    auto self = SelfRef<GridWindowBehavior>();
    inputHooks.SubscribeInputChanged([self](Input::InputType previous, Input::InputType current) {
        if (GridWindowBehavior* window = self.Get()) {
            window->OnInputChanged(previous, current);
        }
    });
}

Engine::Routines::Routine GridWindowBehavior::TakeSelectionNextFrame()
{
    // A frame later: the click or key press that opened the window is still
    // being handled, and a Back bound to the same key must not close it again.
    co_await Engine::Routines::NextFrame{};
    // The window may have been closed during the wait; subscribing Back then would leave a closed
    // window listening.
    if (!isOpen) {
        co_return;
    }
    SelectDefault(false);
    auto self = SelfRef<GridWindowBehavior>();
    inputHooks.SubscribePerformed(UI::WindowInputHooks::UIAction::Back, [self] {
        if (GridWindowBehavior* window = self.Get()) {
            window->OnBackInputClicked();
        }
    });
}

void GridWindowBehavior::Close()
{
    inputHooks.UnsubscribeAll();
    isOpen = false;
    GetGameObject()->SetActive(false);
}

void GridWindowBehavior::OnBackInputClicked()
{
    // A real click: the click sound and then the menu's callback.
    if (backButton && isOpen) {
        backButton->Press();
    }
}

void GridWindowBehavior::OnInputChanged(Input::InputType previous, Input::InputType current)
{
    (void)current;
    if (previous == Input::InputType::UIJoystick) {
        SelectDefault(true);
    }
}

void GridWindowBehavior::SelectDefault(bool preferOnScreen)
{
    if (preferOnScreen) {
        // Prefers a visible card because selecting one outside the view would make OnItemSelected
        // scroll the list.
        for (GridItemBehavior* item : items) {
            if (IsOnScreen(item)) {
                item->Select();
                return;
            }
        }
    }
    if (!items.empty()) {
        // No null check is needed, since AddItem refuses null cards.
        items.front()->Select();
    } else if (backButton) {
        backButton->Select();
    }
}

float GridWindowBehavior::ViewHeight() const
{
    const RectTransform* view = scrollView ? scrollView->Viewport() : nullptr;
    return view ? view->GetRect().height : 0.0f;
}

float GridWindowBehavior::ViewY(const GridItemBehavior* item) const
{
    const RectTransform* view = scrollView ? scrollView->Viewport() : nullptr;
    if (!view || !item || !item->Rect()) {
        return 0.0f;
    }
    // Viewport space makes the value independent of how far the content is scrolled. The
    // comparisons with half the height expect the viewport's origin at its vertical middle.
    return view->InverseTransformPoint(item->Rect()->Position()).y;
}

bool GridWindowBehavior::IsOnScreen(const GridItemBehavior* item) const
{
    if (!item || !item->Rect()) {
        return false;
    }
    const float half = ViewHeight() * 0.5f;
    const float y = ViewY(item);
    // Judges the card's centre only: in a view 600 high, 299 is on screen and 300 is not. Without
    // a viewport both values are 0 and the result is false.
    return -half < y && y < half;
}

void GridWindowBehavior::OnItemSelected(GridItemBehavior* item)
{
    if (!item || !item->Rect() || !scrollView || !scrollView->Content()) {
        return;
    }
    const float half = ViewHeight() * 0.5f;
    const float y = ViewY(item);
    const float step = item->Rect()->GetRect().height + ROW_GAP;
    RectTransform* content = scrollView->Content();
    Vector3 local = content->LocalPosition();
    // Moves one row per selection, enough for a step to the adjacent row. Unscaled, with half 300
    // and a step of 120, a card at 350 ends up at 230.
    if (y > half) {
        local.y -= step;
    } else if (y < -half) {
        local.y += step;
    } else {
        return;
    }
    local.z = 0.0f;
    // A jump of its own: no coasting left over from a drag.
    scrollView->StopMovement();
    content->SetLocalPosition(local);
}

void GridWindowBehavior::Clear()
{
    // Only the cards' save subscriptions end here; the cards stay in the list.
    for (GridItemBehavior* item : items) {
        item->Clear();
    }
}

void GridWindowBehavior::OnDestroy()
{
    // Drops the hooks as Close does, but leaves the object's active state alone.
    inputHooks.UnsubscribeAll();
    isOpen = false;
}

} // namespace Fernhollow::UI
