#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Fernhollow::Abilities {

// The projectiles an ability has in flight, each with its subscription to
// its own end event. A projectile that ends drops out (Forget); putting them
// all away unsubscribes first, so nothing raised while they are put away
// reaches the ability.
template <class P>
class LiveProjectiles {
public:
    using Finished = Engine::Core::Event<P*>;

    // Lists a launched projectile; `finished` is its end event, whose raise
    // forgets it.
    void Add(P* projectile, Finished& finished)
    {
        Forget(projectile);
        Entry entry;
        entry.projectile = projectile->template SelfRef<P>();
        entry.finished = &finished;
        entry.token = finished.Subscribe([this](P* done) { Forget(done); });
        entries.push_back(entry);
    }
    // One with no end event of its own: the ability forgets it itself.
    void Add(P* projectile)
    {
        Forget(projectile);
        Entry entry;
        entry.projectile = projectile->template SelfRef<P>();
        entries.push_back(entry);
    }

    void Forget(P* projectile)
    {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->projectile.Get() == projectile) {
                Unsubscribe(*it);
                entries.erase(it);
                return;
            }
        }
    }

    // Unsubscribes and hands every live one to `putAway`, then forgets them all.
    template <class Fn>
    void PutAway(Fn putAway)
    {
        std::vector<Entry> taken;
        taken.swap(entries);
        for (const Entry& entry : taken) {
            if (P* p = entry.projectile.Get()) {
                Unsubscribe(entry);
                if (p->GetGameObject()->ActiveSelf()) {
                    putAway(*p);
                }
            }
        }
    }

    // Without touching the projectiles (they are being destroyed with the scene).
    void Unsubscribe()
    {
        for (const Entry& entry : entries) {
            if (entry.projectile.Get() != nullptr) {
                Unsubscribe(entry);
            }
        }
        entries.clear();
    }

    // Those still out (one put away for leaving the view stays listed until
    // reused).
    std::vector<P*> Live() const
    {
        std::vector<P*> live;
        for (const Entry& entry : entries) {
            if (P* p = entry.projectile.Get(); p != nullptr && p->GetGameObject()->ActiveSelf()) {
                live.push_back(p);
            }
        }
        return live;
    }
    std::size_t Count() const { return entries.size(); }

private:
    struct Entry {
        Engine::Core::Ref<P> projectile;
        Finished* finished = nullptr;
        Engine::Core::EventToken token = 0;
    };

    static void Unsubscribe(const Entry& entry)
    {
        if (entry.finished != nullptr) {
            entry.finished->Unsubscribe(entry.token);
        }
    }

    std::vector<Entry> entries;
};

} // namespace Fernhollow::Abilities
