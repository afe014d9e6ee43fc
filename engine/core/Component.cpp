/*
 * Handles a component's enabled switch, its named messages, and the routines it hands to the
 * scheduler with itself as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine::Core {

Component::~Component() = default;

void Component::SetEnabled(bool value)
{
    if (enabled == value) {
        return;
    }
    enabled = value;
    // The new value is already stored, but the world is told only for an awoken, undestroyed
    // component on an active object.
    if (!gameObject || !gameObject->ActiveInHierarchy() || !awoken || destroyRequested) {
        return;
    }
    if (value) {
        World::EnableComponent(this);
    } else {
        World::DisableComponent(this);
    }
}

bool Component::IsActiveAndEnabled() const { return enableNotified && !destroyRequested; }

Routines::RoutineHandle Component::StartRoutine(Routines::Routine routine)
{
    return Routines::Scheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(const Routines::RoutineHandle& handle) { Routines::Scheduler::Stop(handle); }

void Component::StopAllRoutines() { Routines::Scheduler::StopAll(this); }

void Component::RegisterMessage(std::string name, std::function<void()> handler)
{
    for (auto& m : messages) {
        // Registering a name again replaces its handler, so names stay unique.
        if (m.first == name) {
            m.second = std::move(handler);
            return;
        }
    }
    messages.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name)
{
    for (auto& m : messages) {
        if (m.first == name) {
            // Runs a copy, because the handler may itself call RegisterMessage, which can replace
            // this entry or reallocate the list.
            auto handler = m.second;
            handler();
            return true;
        }
    }
    return false;
}

} // namespace Engine::Core
