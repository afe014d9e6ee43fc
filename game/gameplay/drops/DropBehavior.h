#pragma once

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/gameplay/drops/DropData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Fernhollow::Drops {

// A pickup lying on the field. The drop manager pulls it into the player;
// on arrival OnPickedUp plays its effect and sound, and each kind then does
// its own work and goes back to its pool.
class DropBehavior : public Engine::Core::Component {
public:
    using ParticlePool = Pool::PoolComponent<Engine::Particles::ParticleSystem>;

    // Authored.
    Pool::ObjectTemplate pickUpParticle;
    float particleDisableDelay = 1.0f;
    std::string pickUpSoundName;

    const DropData& Data() const { return dropData; }
    DropType Type() const { return dropData.dropType; }
    std::int32_t PickUpSoundHash() const { return pickUpSoundHash; }

    virtual void Init(const DropData& data);
    // The effect and sound every kind shares; overrides call it first.
    virtual void OnPickedUp();

    // One pool of pick-up effects per kind, shared by all drops of it.
    static ParticlePool* ParticlePoolOf(DropType type);
    static std::size_t ParticlePoolCount() { return particlePools.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void PutAway();

private:
    static inline std::map<DropType, std::unique_ptr<ParticlePool>> particlePools;

    DropData dropData;
    std::int32_t pickUpSoundHash = 0;
};

} // namespace Fernhollow::Drops
