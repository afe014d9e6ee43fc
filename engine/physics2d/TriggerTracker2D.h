#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Core {
class Component;
}

namespace Engine::Physics2D {

class Collider2D;
class TriggerListener2D;

// The trigger contacts between colliders and the callbacks they owe.
// Box2D reports contacts while it steps; they are recorded here and the
// callbacks go out after the step (Deliver), leaves first, then enters, each
// in (lower id, higher id) order, the lower-id collider's object first.
// A contact that Box2D drops outside a step (a body or fixture rebuilt) is
// only suspect: if the next step finds it again nothing is reported,
// otherwise it has ended.
class TriggerTracker2D {
public:
    void Began(Collider2D& a, Collider2D& b);
    void Ended(Collider2D& a, Collider2D& b, bool duringStep);
    // Calls fn(a, b) for every suspect contact (their bodies must be awake for the step).
    void ForEachSuspect(const std::function<void(Collider2D&, Collider2D&)>& fn) const;
    // Delivers what the last step found.
    void Deliver();
    // A collider leaves the simulation: its contacts end now, and each side
    // that heard the enter and is asked to be told hears the leave.
    void RemoveCollider(Collider2D& collider, bool tellOwnSide, bool tellOtherSide);
    void Clear();
    std::size_t PairCount() const { return pairs.size(); }

private:
    struct Key {
        std::uint64_t low;
        std::uint64_t high;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const { return low != o.low ? low < o.low : high < o.high; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    struct Pair {
        Collider2D* low = nullptr;
        Collider2D* high = nullptr;
        std::uint64_t serial = 0;
        bool lowEntered = false;
        bool highEntered = false;
        bool suspect = false;
    };
    struct Exit {
        Key key;
        Core::Ref<Collider2D> low;
        Core::Ref<Collider2D> high;
        bool lowEntered;
        bool highEntered;
    };
    struct Enter {
        Key key;
        std::uint64_t serial;
    };

    static Key MakeKey(const Collider2D& a, const Collider2D& b);
    void Unlink(const Pair& pair);
    Exit MakeExit(const Key& key, const Pair& pair);
    // Whether a component hears of triggers depends only on its type, and a
    // cast across the hierarchy for every component of every contact shows
    // in a swarm; so the answer, and where the listener sits in a component
    // of that type, is worked out once per type.
    struct ListenerType {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool listens;
    };
    TriggerListener2D* AsListener(Core::Component& component);
    TriggerListener2D* LearnListenerType(Core::Component& component);
    void Tell(Collider2D& self, Collider2D& other, bool enter);

    std::unordered_map<Key, Pair, KeyHash> pairs;
    std::vector<Enter> entering;
    std::vector<Exit> exiting;
    std::vector<Key> suspects;
    std::uint64_t lastSerial = 0;
    std::vector<ListenerType> listenerTypes;
};

} // namespace Engine::Physics2D
