#pragma once

#include "engine/core/Log.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

// A passive that hands one player statistic its level's value. Values are
// absolute per level and the player recomputes the statistic from its base,
// so an upgrade replaces the old value instead of stacking on it; clearing
// hands back the neutral value.
template <class T, class K>
class StatAbilityBehavior : public AbilityBehavior<T, K> {
public:
    void SetAbilityLevel(int level) override
    {
        AbilityBehavior<T, K>::SetAbilityLevel(level);
        Push(Value(this->Level()));
    }

    void Clear() override
    {
        AbilityBehavior<T, K>::Clear();
        Push(NeutralValue());
    }

protected:
    virtual float Value(const K& level) const = 0;
    virtual float NeutralValue() const { return 1.0f; }
    virtual void Apply(Gameplay::PlayerBehavior& player, float value) const = 0;

private:
    void Push(float value) const
    {
        if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
            Apply(*player, value);
        } else {
            Engine::Core::Log::Warning("Stat ability " + this->Data()->title + " has no player to change");
        }
    }
};

} // namespace Fernhollow::Abilities
