/*
 * Registers a builder that makes a warning circle from a sprite and its behaviour. Registration
 * creates no object; the builder runs when the template is instantiated, and the circle stays
 * invisible at size zero until it is played.
 */
#include "game/gameplay/enemies/WarningCircleTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/enemies/WarningCircleBehavior.h"

namespace Fernhollow::Enemy {

void WarningCircleTemplate::Register()
{
    Engine::Core::Templates::Register(NAME, [](Engine::Core::Transform* parent) {
        Engine::Core::GameObject* root = Engine::Core::GameObject::Create(NAME);
        root->GetTransform()->SetParent(parent, false);
        auto* sprite = root->AddComponent<Engine::Render::SpriteRenderer>();
        sprite->SetSprite(SPRITE, NAME);
        // Grown from nothing by whoever plays it.
        sprite->SetSize({0.0f, 0.0f});
        sprite->SetSortingOrder(SORTING_ORDER);
        // The behaviour resizes through this pointer and does nothing without it, so an unlinked
        // circle would never show.
        root->AddComponent<WarningCircleBehavior>()->sprite = sprite;
        return root;
    });
}

} // namespace Fernhollow::Enemy
