/*
 * Runs a window with a single back button, whose click calls the callback given to Init. Open
 * activates the object and subscribes to input, and Close undoes both.
 */
#include "game/ui/menu/PlaceholderWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/menu/MenuSelection.h"

namespace Fernhollow::Menu {

void PlaceholderWindowBehavior::Init(std::function<void()> onBackButtonClicked)
{
    if (backButton && onBackButtonClicked) {
        backButton->OnClick().Subscribe(std::move(onBackButtonClicked));
    }
}

void PlaceholderWindowBehavior::Open()
{
    GetGameObject()->SetActive(true);
    // Back is subscribed a frame late, so input from the opening frame does not reach it. If the
    // window is inactive by then, nothing is subscribed.
    MenuSelection::DoNextFrame(this, [this] {
        MenuSelection::Select(backButton);
        input.SubscribePerformed(UI::WindowInputHooks::UIAction::Back, [this] {
            if (backButton) {
                backButton->Press();
            }
        });
    });
    input.SubscribeInputChanged([this](Input::InputType previous, Input::InputType) {
        if (previous == Input::InputType::UIJoystick) {
            MenuSelection::Select(backButton);
        }
    });
}

void PlaceholderWindowBehavior::Close()
{
    GetGameObject()->SetActive(false);
    input.UnsubscribeAll();
}

// Covers destruction while open, since the input callbacks capture this.
void PlaceholderWindowBehavior::OnDestroy() { input.UnsubscribeAll(); }

} // namespace Fernhollow::Menu
