#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Engine::UI {
class Button;
class RectTransform;
class Selectable;
} // namespace Engine::UI

namespace Fernhollow::UI {

class ScalingLabelBehavior;

// One card of a two-column shop grid (upgrades, characters): its rectangle
// for scrolling, and the one button that acts on it and is the card's
// navigation target. Tells its window when keyboard or gamepad navigation
// puts the selection on that button, so the window can scroll it into view.
class GridItemBehavior : public Engine::Core::Component {
public:
    // Authored.
    Engine::UI::RectTransform* rect = nullptr;
    Engine::UI::Button* upgradeButton = nullptr;

    // Raised when the card's button becomes the UI selection.
    Engine::Core::Event<GridItemBehavior*> onNavigationSelected;

    Engine::UI::RectTransform* Rect() const { return rect; }
    Engine::UI::Selectable* Selectable() const;
    bool IsSelected() const { return isSelected; }

    // Puts the UI selection on the card's button.
    void Select();
    void Unselect() { isSelected = false; }

    // Shows the button as the card's state says (price, caption, look).
    virtual void RedrawButton() = 0;
    // Drops the card's subscriptions to save records.
    virtual void Clear() = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The card's button was clicked (pointer or submit).
    virtual void OnButtonClicked() = 0;

    // Shows or hides a price. The label lays itself out from positions it
    // reads when it wakes, so until it is awake only its text is set; the
    // card's first frame lays it out.
    static void ShowPrice(ScalingLabelBehavior* label, bool show, std::int32_t amount);

private:
    bool isSelected = false;
    Engine::Core::EventToken clickToken = 0;
};

} // namespace Fernhollow::UI
