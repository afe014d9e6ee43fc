/*
 * Keeps an on/off state, shows it as a sprite and announces it through onChanged. A click and an
 * outside SetToggle call take the same path, so listeners cannot tell them apart.
 */
#include "game/ui/menu/ToggleBehavior.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/menu/MenuSelection.h"

namespace Fernhollow::Menu {

void ToggleBehavior::Awake()
{
    if (toggleButton) {
        subscribedButton = toggleButton->SelfRef<Engine::UI::Button>();
        clickToken = toggleButton->OnClick().Subscribe([this] { OnToggleClicked(); });
    }
}

void ToggleBehavior::OnDestroy()
{
    // The button may be destroyed before the toggle; the Ref is checked instead of the raw
    // toggleButton pointer.
    if (Engine::UI::Button* button = subscribedButton.Get(); button && clickToken != 0) {
        button->OnClick().Unsubscribe(clickToken);
    }
    clickToken = 0;
}

void ToggleBehavior::SetToggle(bool value)
{
    isOn = value;
    if (toggleImage) {
        toggleImage->SetSprite(value ? onSprite : offSprite);
    }
    onChanged.Invoke(value);
}

void ToggleBehavior::OnToggleClicked() { SetToggle(!isOn); }

void ToggleBehavior::Select() { MenuSelection::Select(toggleButton); }

} // namespace Fernhollow::Menu
