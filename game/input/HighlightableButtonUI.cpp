/*
 * Turns selection events into requests to the shared arrow component. Selecting asks for the
 * arrows, deselecting or disabling gives them back, and Update has them placed again after a move.
 * The arrow component sets isHighlighted, which gates both the release and the per-frame check.
 */
#include "game/input/HighlightableButtonUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Selectable.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::Input {

HighlightsParentBehavior* HighlightableButtonUI::Highlights()
{
    IInputManager* manager = GameController::InputManager();
    return manager ? manager->Highlights() : nullptr;
}

void HighlightableButtonUI::Awake() { selectable = GetComponent<Engine::UI::Selectable>(); }

void HighlightableButtonUI::Highlight()
{
    if (selectable && selectable->Enabled()) {
        if (HighlightsParentBehavior* highlights = Highlights()) {
            highlights->Highlight(this);
        }
    }
    // The reference point from which Update measures movement.
    savedPosition = GetTransform()->Position();
}

void HighlightableButtonUI::StopHighlighting()
{
    if (!isHighlighted) {
        return;
    }
    if (HighlightsParentBehavior* highlights = Highlights()) {
        highlights->StopHighlighting(this);
    } else {
        // With no arrow component to clear the flag, it is cleared here so that Update stops
        // checking.
        isHighlighted = false;
    }
}

void HighlightableButtonUI::OnSelect(Engine::UI::BaseEventData& eventData)
{
    (void)eventData;
    Highlight();
}

void HighlightableButtonUI::OnDeselect(Engine::UI::BaseEventData& eventData)
{
    (void)eventData;
    StopHighlighting();
}

void HighlightableButtonUI::OnDisable() { StopHighlighting(); }

void HighlightableButtonUI::Update()
{
    if (!isHighlighted) {
        return;
    }
    const Engine::Core::Vector3 position = GetTransform()->Position();
    // The squared limit equals a distance of 0.00001. The saved position stays as it was on this
    // path, so slow drift adds up until it counts.
    if ((position - savedPosition).SqrMagnitude() < MOVE_EPSILON_SQR) {
        return;
    }
    savedPosition = position;
    if (HighlightsParentBehavior* highlights = Highlights()) {
        highlights->RefreshHighlight();
    }
}

} // namespace Fernhollow::Input
