/*
 * Gives pickups their shared life cycle: Init stores the kind's data and sees to its effect pool,
 * OnPickedUp takes an effect from that pool, and PutAway deactivates the object. The pools sit in
 * one static map keyed by kind. Init has to come before OnPickedUp, which finds the pool through
 * the stored kind.
 */
#include "game/gameplay/drops/DropBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/audio/IAudioManager.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"
#include "game/save/NameHash.h"

namespace Fernhollow::Drops {

void DropBehavior::Awake() { pickUpSoundHash = Save::NameHash(pickUpSoundName); }

void DropBehavior::Init(const DropData& data)
{
    dropData = data;
    // The first drop of a kind that has a particle makes the pool; later drops of that kind reuse
    // it.
    if (!particlePools.contains(data.dropType) && !pickUpParticle.IsEmpty()) {
        particlePools.emplace(data.dropType, std::make_unique<ParticlePool>(pickUpParticle, 2, nullptr, false));
    }
}

DropBehavior::ParticlePool* DropBehavior::ParticlePoolOf(DropType type)
{
    const auto it = particlePools.find(type);
    return it != particlePools.end() ? it->second.get() : nullptr;
}

void DropBehavior::OnPickedUp()
{
    if (ParticlePool* pool = ParticlePoolOf(Type())) {
        if (Engine::Particles::ParticleSystem* effect = pool->GetEntity()) {
            const Engine::Core::Vector3 p = GetTransform()->Position();
            effect->GetTransform()->SetPosition({p.x, p.y, 0.0f});
            effect->Play();
            // The callback keeps a Ref instead of the pointer, since the effect may be gone when
            // the delay ends.
            auto ref = effect->SelfRef<Engine::Particles::ParticleSystem>();
            Easing::EasingManager::DoAfter(particleDisableDelay, [ref] {
                if (Engine::Particles::ParticleSystem* e = ref.Get()) {
                    e->GetGameObject()->SetActive(false);
                }
            });
        }
    }
    if (Audio::IAudioManager* audio = GameController::AudioManager(); audio != nullptr && !pickUpSoundName.empty()) {
        audio->PlaySound(pickUpSoundHash, 1.0f, 1.0f);
    }
}

void DropBehavior::PutAway() { GetGameObject()->SetActive(false); }

void DropBehavior::OnDestroy()
{
    // The stage is going away: the next one makes its effect pools afresh.
    for (auto& [type, pool] : particlePools) {
        pool->Destroy();
    }
    particlePools.clear();
}

} // namespace Fernhollow::Drops
