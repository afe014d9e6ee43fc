/*
 * Moves the UI selection and defers work by a frame. Windows typically combine the two, passing
 * DoNextFrame an action that calls Select.
 */
#include "game/ui/menu/MenuSelection.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/easing/EasingManager.h"

namespace Fernhollow::Menu {

void MenuSelection::Select(Engine::UI::Selectable* target)
{
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (events && target) {
        events->SetSelectedGameObject(target->GetGameObject());
    }
}

void MenuSelection::DoNextFrame(Engine::Core::Component* owner, std::function<void()> action)
{
    if (!owner) {
        return;
    }
    // A reference is captured instead of the raw pointer because the owner may be destroyed before
    // the next frame; the action often captures the owner itself.
    auto ref = owner->SelfRef<Engine::Core::Component>();
    Easing::EasingManager::DoNextFrame([ref, action = std::move(action)] {
        Engine::Core::Component* live = ref.Get();
        if (live && live->IsActiveAndEnabled()) {
            action();
        }
    });
}

} // namespace Fernhollow::Menu
