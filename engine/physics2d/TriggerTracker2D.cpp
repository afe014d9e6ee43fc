/*
 * Keeps one Pair for each two colliders that touch while either is a trigger, and turns changes
 * into enter and leave callbacks. Began and Ended only record: pairs holds what touches now, while
 * entering, exiting and suspects hold what the next Deliver must settle. Each collider's own
 * touching list mirrors the map and is how RemoveCollider finds its partners. Callbacks may change
 * all of this while Deliver or RemoveCollider is running, so both work from copies and look pairs
 * up again after a call.
 */
#include "engine/physics2d/TriggerTracker2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TriggerListener2D.h"

#include <algorithm>

namespace Engine::Physics2D {

// Gives the same key whichever way round the two colliders come: ids 9 and 4 yield {4, 9} in both
// orders.
TriggerTracker2D::Key TriggerTracker2D::MakeKey(const Collider2D& a, const Collider2D& b)
{
    return a.Id() < b.Id() ? Key{a.Id(), b.Id()} : Key{b.Id(), a.Id()};
}

// Cuts the link on both sides. Call it before erasing the pair from the map, since callers may
// pass a reference into it.
void TriggerTracker2D::Unlink(const Pair& pair)
{
    std::erase_if(pair.low->touching, [&](const auto& t) { return t.second == pair.high; });
    std::erase_if(pair.high->touching, [&](const auto& t) { return t.second == pair.low; });
}

// Takes Refs instead of raw pointers, and copies the entered flags, because the pair is erased at
// once and a collider may be gone by the time Deliver reads the exit.
TriggerTracker2D::Exit TriggerTracker2D::MakeExit(const Key& key, const Pair& pair)
{
    return Exit{key, pair.low->SelfRef<Collider2D>(), pair.high->SelfRef<Collider2D>(), pair.lowEntered,
                pair.highEntered};
}

void TriggerTracker2D::Began(Collider2D& a, Collider2D& b)
{
    const Key key = MakeKey(a, b);
    if (auto it = pairs.find(key); it != pairs.end()) {
        // Found again after a rebuild: it never ended.
        it->second.suspect = false;
        return;
    }
    Pair pair;
    pair.low = a.Id() < b.Id() ? &a : &b;
    pair.high = a.Id() < b.Id() ? &b : &a;
    // The serial tells this contact from an earlier one with the same key. If contact 7 ends and
    // the two touch again as contact 8, the queued enter of 7 no longer matches and is skipped.
    pair.serial = ++lastSerial;
    pair.low->touching.emplace_back(pair.high->Id(), pair.high);
    pair.high->touching.emplace_back(pair.low->Id(), pair.low);
    pairs.emplace(key, pair);
    entering.push_back({key, pair.serial});
}

void TriggerTracker2D::Ended(Collider2D& a, Collider2D& b, bool duringStep)
{
    const Key key = MakeKey(a, b);
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        return;
    }
    // Only the flag changes here, so the pair and its entered marks survive. The flag also keeps a
    // second report from queueing the key twice.
    if (!duringStep) {
        if (!it->second.suspect) {
            it->second.suspect = true;
            suspects.push_back(key);
        }
        return;
    }
    exiting.push_back(MakeExit(key, it->second));
    Unlink(it->second);
    pairs.erase(it);
}

void TriggerTracker2D::ForEachSuspect(const std::function<void(Collider2D&, Collider2D&)>& fn) const
{
    for (const Key& key : suspects) {
        // Began clears the flag but leaves the key in the list, so a key here may be settled or
        // gone already and the pair itself has to be asked.
        if (auto it = pairs.find(key); it != pairs.end() && it->second.suspect) {
            fn(*it->second.low, *it->second.high);
        }
    }
}

inline TriggerListener2D* TriggerTracker2D::AsListener(Core::Component& component)
{
    const std::type_info* const type = &typeid(component);
    for (const ListenerType& known : listenerTypes) {
        if (known.type == type) {
            return known.listens
                ? reinterpret_cast<TriggerListener2D*>(reinterpret_cast<char*>(&component) + known.offset)
                : nullptr;
        }
    }
    return LearnListenerType(component);
}

TriggerListener2D* TriggerTracker2D::LearnListenerType(Core::Component& component)
{
    // TriggerListener2D is never a virtual base, so its place in a component
    // is the same for every component of one type.
    auto* listener = dynamic_cast<TriggerListener2D*>(&component);
    const std::ptrdiff_t offset =
        listener ? reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(&component) : 0;
    listenerTypes.push_back({&typeid(component), offset, listener != nullptr});
    return listener;
}

// Calls the listeners on self's object and passes them the other collider. Nothing is called on an
// inactive object, and each component is checked just before its turn, as an earlier callback may
// have switched it off.
void TriggerTracker2D::Tell(Collider2D& self, Collider2D& other, bool enter)
{
    Core::GameObject* object = self.GetGameObject();
    if (!object || !object->ActiveInHierarchy()) {
        return;
    }
    // A snapshot keeps the components alive and lets callbacks add more.
    const auto components = object->Components();
    for (const auto& c : components) {
        TriggerListener2D* listener = AsListener(*c);
        if (listener == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (enter) {
            listener->OnTriggerEnter2D(other);
        } else {
            listener->OnTriggerExit2D(other);
        }
    }
}

void TriggerTracker2D::Deliver()
{
    // Suspects that the step did not find again become ordinary exits here, before the exits are
    // sorted. A key listed twice does no harm: the first pass erases the pair and the second finds
    // nothing.
    for (const Key& key : suspects) {
        if (auto it = pairs.find(key); it != pairs.end() && it->second.suspect) {
            exiting.push_back(MakeExit(key, it->second));
            Unlink(it->second);
            pairs.erase(it);
        }
    }
    suspects.clear();

    // The queues are emptied before any callback runs, so what a callback records waits for the
    // next Deliver and the loops below walk lists that cannot change.
    auto exits = std::move(exiting);
    exiting.clear();
    auto enters = std::move(entering);
    entering.clear();
    std::sort(exits.begin(), exits.end(), [](const Exit& a, const Exit& b) { return a.key < b.key; });
    std::sort(enters.begin(), enters.end(), [](const Enter& a, const Enter& b) { return a.key < b.key; });

    for (const Exit& e : exits) {
        if (e.lowEntered) {
            Collider2D* low = e.low.Get();
            Collider2D* high = e.high.Get();
            if (low && high) {
                Tell(*low, *high, false);
            }
        }
        // Both Refs are read afresh because the first Tell may have destroyed either collider.
        if (e.highEntered) {
            Collider2D* low = e.low.Get();
            Collider2D* high = e.high.Get();
            if (low && high) {
                Tell(*high, *low, false);
            }
        }
    }

    // Each side is marked as told before its callbacks run, so a callback
    // that ends the contact sends the leave only to sides that heard the enter.
    for (const Enter& e : enters) {
        auto it = pairs.find(e.key);
        if (it == pairs.end() || it->second.serial != e.serial) {
            continue;
        }
        it->second.lowEntered = true;
        Collider2D* low = it->second.low;
        Collider2D* high = it->second.high;
        Tell(*low, *high, true);
        // The callbacks just run may have ended the contact or added others, which can invalidate
        // the iterator, so the pair is found again and its serial compared.
        it = pairs.find(e.key);
        if (it == pairs.end() || it->second.serial != e.serial) {
            continue;
        }
        it->second.highEntered = true;
        Tell(*it->second.high, *it->second.low, true);
    }
}

void TriggerTracker2D::RemoveCollider(Collider2D& collider, bool tellOwnSide, bool tellOtherSide)
{
    // A copy, since Unlink shortens the collider's own touching list on each turn.
    const auto partners = collider.touching;
    for (const auto& [partnerId, partnerPtr] : partners) {
        (void)partnerPtr;
        const Key key = collider.Id() < partnerId ? Key{collider.Id(), partnerId} : Key{partnerId, collider.Id()};
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            continue;
        }
        // The pair is copied and taken out before the callbacks, so one that removes a collider in
        // turn does not meet this contact again.
        const Pair pair = it->second;
        Unlink(pair);
        pairs.erase(it);
        const bool ownIsLow = pair.low == &collider;
        Collider2D& other = ownIsLow ? *pair.high : *pair.low;
        const bool ownEntered = ownIsLow ? pair.lowEntered : pair.highEntered;
        const bool otherEntered = ownIsLow ? pair.highEntered : pair.lowEntered;
        const Core::Ref<Collider2D> otherRef = other.SelfRef<Collider2D>();
        if (tellOwnSide && ownEntered) {
            Tell(collider, other, false);
        }
        if (tellOtherSide && otherEntered) {
            if (Collider2D* o = otherRef.Get()) {
                Tell(*o, collider, false);
            }
        }
    }
}

void TriggerTracker2D::Clear()
{
    for (auto& [key, pair] : pairs) {
        (void)key;
        pair.low->touching.clear();
        pair.high->touching.clear();
    }
    pairs.clear();
    entering.clear();
    exiting.clear();
    suspects.clear();
}

} // namespace Engine::Physics2D
