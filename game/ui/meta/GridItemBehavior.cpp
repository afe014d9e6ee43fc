/*
 * Base behaviour of a grid card: it forwards button clicks to the derived class and watches the UI
 * selection. Start subscribes the click and draws the button for the first time. Update compares
 * the event system's selected object with the button each frame and raises onNavigationSelected
 * when the selection arrives.
 */
#include "game/ui/meta/GridItemBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/ScalingLabelBehavior.h"

#include <string>

namespace Fernhollow::UI {

Engine::UI::Selectable* GridItemBehavior::Selectable() const { return upgradeButton; }

void GridItemBehavior::Start()
{
    if (upgradeButton) {
        auto self = SelfRef<GridItemBehavior>();
        clickToken = upgradeButton->OnClick().Subscribe([self] {
            if (GridItemBehavior* item = self.Get()) {
                item->OnButtonClicked();
            }
        });
    }
    // Every label under the card is awake now.
    RedrawButton();
}

void GridItemBehavior::ShowPrice(ScalingLabelBehavior* label, bool show, std::int32_t amount)
{
    if (!label) {
        return;
    }
    // Activation comes first, because the check below asks whether the label is active.
    label->GetGameObject()->SetActive(show);
    if (!show) {
        return;
    }
    // While Awake calls are held back, the label has not read its positions yet, so only the plain
    // text is written.
    if (label->IsActiveAndEnabled() && !Engine::Core::World::AwakeHeld()) {
        label->SetAmount(amount);
    } else if (label->label) {
        label->label->SetText(std::to_string(amount));
    }
}

void GridItemBehavior::Select()
{
    if (upgradeButton) {
        upgradeButton->Select();
    }
}

void GridItemBehavior::Update()
{
    const Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    const Engine::Core::GameObject* current = events ? events->CurrentSelectedGameObject() : nullptr;
    const bool onButton = upgradeButton && current == upgradeButton->GetGameObject();
    // Only the arrival is reported, not each frame spent on the button. Calling Unselect while the
    // button is still selected makes the next Update raise the event again.
    if (!isSelected && onButton) {
        isSelected = true;
        onNavigationSelected.Invoke(this);
    } else if (isSelected && !onButton) {
        isSelected = false;
    }
}

void GridItemBehavior::OnDestroy()
{
    // The button is the card's child and goes in the same frame; its list may already be gone.
    clickToken = 0;
    onNavigationSelected.Clear();
}

} // namespace Fernhollow::UI
