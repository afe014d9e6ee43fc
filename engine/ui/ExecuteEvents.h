#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <vector>

namespace Engine::UI {

// Delivers a UI event to the handler components of an object. Only enabled
// components on active objects hear events; a handler may add or remove
// components while it runs (the list is taken first).
class ExecuteEvents {
public:
    template <class THandler>
    static bool CanHandle(const Core::GameObject* target)
    {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        for (const auto& c : target->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<THandler*>(c.get())) {
                return true;
            }
        }
        return false;
    }

    // Calls `fn` on every handler of `target`; false when there was none.
    template <class THandler, class TData, class TArg>
    static bool Execute(Core::GameObject* target, TData& data, void (THandler::*fn)(TArg&))
    {
        if (!target || !target->ActiveInHierarchy()) {
            return false;
        }
        const std::vector<std::shared_ptr<Core::Component>> snapshot = target->Components();
        bool handled = false;
        for (const auto& c : snapshot) {
            if (!c->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* handler = dynamic_cast<THandler*>(c.get())) {
                (handler->*fn)(data);
                handled = true;
            }
        }
        return handled;
    }

    // The first object from `start` up the hierarchy that has a handler.
    template <class THandler>
    static Core::GameObject* GetEventHandler(Core::GameObject* start)
    {
        for (Core::GameObject* o = start; o; o = o->ParentObject()) {
            if (CanHandle<THandler>(o)) {
                return o;
            }
        }
        return nullptr;
    }

    // Executes on the first object up from `start` that handles the event; returns it.
    template <class THandler, class TData, class TArg>
    static Core::GameObject* ExecuteHierarchy(Core::GameObject* start, TData& data, void (THandler::*fn)(TArg&))
    {
        Core::GameObject* target = GetEventHandler<THandler>(start);
        if (target) {
            Execute<THandler>(target, data, fn);
        }
        return target;
    }
};

} // namespace Engine::UI
