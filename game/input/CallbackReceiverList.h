/*
 * Connects receiver objects to input actions through a fixed table of routes, each pairing an
 * action with a member function. Add subscribes one receiver to every route and keeps the returned
 * tokens, and Remove and Clear use those tokens to undo the subscriptions. Token rows match routes
 * by index, so the table must not change once receivers are listed. Receivers are held as plain
 * pointers: take each one out before it dies, and keep the actions alive until the list is
 * destroyed.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputAction.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Fernhollow::Input {

// The receivers of one action map's callback interface. Each receiver listed
// hears started, performed and canceled of every action of the map through
// its own handler for that action.
template <class TReceiver>
class CallbackReceiverList {
public:
    using Context = Engine::Input::InputAction::CallbackContext;
    using Handler = void (TReceiver::*)(const Context&);
    struct Route {
        Engine::Input::InputAction* action;
        Handler handler;
    };

    CallbackReceiverList() = default;
    explicit CallbackReceiverList(std::vector<Route> routes) : routes(std::move(routes)) {}
    ~CallbackReceiverList() { Clear(); }
    CallbackReceiverList(const CallbackReceiverList&) = delete;
    CallbackReceiverList& operator=(const CallbackReceiverList&) = delete;

    // None, or one already listed, is ignored.
    void Add(TReceiver* receiver)
    {
        if (receiver == nullptr || Contains(receiver)) {
            return;
        }
        // One row of three tokens is stored per route, so a map with 2 actions gives 2 rows and 6
        // subscriptions.
        Entry entry{receiver, {}};
        entry.tokens.reserve(routes.size());
        for (const Route& route : routes) {
            auto call = [receiver, handler = route.handler](const Context& context) { (receiver->*handler)(context); };
            entry.tokens.push_back({route.action->Started().Subscribe(call), route.action->Performed().Subscribe(call),
                                    route.action->Canceled().Subscribe(call)});
        }
        entries.push_back(std::move(entry));
    }

    void Remove(TReceiver* receiver)
    {
        const auto it =
            std::find_if(entries.begin(), entries.end(), [receiver](const Entry& e) { return e.receiver == receiver; });
        if (it == entries.end()) {
            return;
        }
        Unsubscribe(*it);
        entries.erase(it);
    }

    // Only this receiver stays (none: the list is emptied).
    void Set(TReceiver* receiver)
    {
        // Clearing comes first, so a receiver already listed is subscribed afresh instead of being
        // ignored by Add as a duplicate.
        Clear();
        Add(receiver);
    }

    void Clear()
    {
        for (Entry& entry : entries) {
            Unsubscribe(entry);
        }
        entries.clear();
    }

    bool Contains(const TReceiver* receiver) const
    {
        return std::any_of(entries.begin(), entries.end(),
                           [receiver](const Entry& e) { return e.receiver == receiver; });
    }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        TReceiver* receiver;
        std::vector<std::array<Engine::Core::EventToken, 3>> tokens;
    };

    void Unsubscribe(Entry& entry)
    {
        // Index 0 is started, 1 performed and 2 canceled, the order in which Add stored them; a
        // token handed to another event would not match its subscription.
        for (std::size_t i = 0; i < routes.size() && i < entry.tokens.size(); ++i) {
            routes[i].action->Started().Unsubscribe(entry.tokens[i][0]);
            routes[i].action->Performed().Unsubscribe(entry.tokens[i][1]);
            routes[i].action->Canceled().Unsubscribe(entry.tokens[i][2]);
        }
        entry.tokens.clear();
    }

    std::vector<Route> routes;
    std::vector<Entry> entries;
};

} // namespace Fernhollow::Input
