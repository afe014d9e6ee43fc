/*
 * Forwards selection reads and writes to the event's own event system; without one, reads give
 * null and writes do nothing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace Engine::UI {

Core::GameObject* BaseEventData::SelectedObject() const
{
    return eventSystem ? eventSystem->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(Core::GameObject* object)
{
    if (eventSystem) {
        eventSystem->SetSelectedGameObject(object, this);
    }
}

} // namespace Engine::UI
