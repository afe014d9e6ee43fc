#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/orbiting/BoulderProjectileBehavior.h"
#include "game/abilities/orbiting/OrbitingParts.h"
#include "game/audio/IAudioManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"

#include <cmath>
#include <cstdint>

namespace Fernhollow::Abilities {

// One boulder that bounces around the view from acquisition until the
// ability is cleared, shared by the rolling stone and the mace ball. K has
// speed, angularSpeed, damage and size.
template <class T, class K>
class BoulderAbilityBehavior : public AbilityBehavior<T, K> {
public:
    // Authored: the boulder, a child of the ability's own object.
    BoulderProjectileBehavior* boulderProjectileBehavior = nullptr;

    // The boulder, one unit across at size 1, with its graphic rolling inside it.
    void BuildParts() override
    {
        Engine::Core::GameObject* boulder = OrbitingParts::Child("Boulder", this->GetGameObject());
        OrbitingParts::Hitbox(boulder, ColliderRadius());
        auto* projectile = boulder->AddComponent<BoulderProjectileBehavior>();
        projectile->kickBack = KicksBack();
        Engine::Core::GameObject* graphic = OrbitingParts::Child("Boulder Graphic", boulder);
        OrbitingParts::Sprite(graphic, BoulderSprite(), {1.0f, 1.0f});
        projectile->boulderTransform = graphic->GetTransform();
        boulderProjectileBehavior = projectile;
    }

    void Init(AbilityData& abilityData, int level) override
    {
        AbilityBehavior<T, K>::Init(abilityData, level);
        if (boulderProjectileBehavior == nullptr) {
            return;
        }
        if (StartsAtThePlayer()) {
            const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
            boulderProjectileBehavior->GetTransform()->SetPosition({center.x, center.y, 0.0f});
        }
        const float diagonal = 1.0f / std::sqrt(2.0f);
        boulderProjectileBehavior->Direction = {diagonal, diagonal, 0.0f};
        if (Audio::IAudioManager* audio = GameController::AudioManager()) {
            audio->PlaySound(LaunchSoundHash(), 1.0f, 1.0f);
        }
    }

    void SetAbilityLevel(int level) override
    {
        AbilityBehavior<T, K>::SetAbilityLevel(level);
        if (boulderProjectileBehavior != nullptr) {
            const K& l = this->Level();
            boulderProjectileBehavior->SetData(l.size, l.damage, l.speed, l.angularSpeed);
            boulderProjectileBehavior->Source = this->GetAbilityType();
        }
    }

protected:
    virtual bool StartsAtThePlayer() const = 0;
    virtual const char* BoulderSprite() const = 0;
    virtual float ColliderRadius() const = 0;
    virtual bool KicksBack() const { return true; }
    virtual std::int32_t LaunchSoundHash() const = 0;
};

} // namespace Fernhollow::Abilities
