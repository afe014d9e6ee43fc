/*
 * Assembles a character's object tree: a root carrying the CharacterBehavior, with a shadow, a
 * raised body and an optional centre marker beneath it. The child objects and their components are
 * made first, then the behavior's pointers are wired to them before the root is returned.
 */
#include "game/gameplay/player/CharacterTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/player/CharacterBehavior.h"

namespace Fernhollow::Gameplay {

using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Render::SpriteRenderer;

namespace {

// The parent must not be null, since the child is created in its scene. The local position is set
// after parenting because it is relative to that parent.
GameObject* Child(const char* name, Transform* parent, Engine::Core::Vector3 localPosition)
{
    GameObject* object = GameObject::Create(name, parent->GetGameObject()->GetScene());
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(localPosition);
    return object;
}

} // namespace

GameObject* CharacterTemplates::BuildCharacter(Transform* parent, const std::string& name,
                                               const CharacterVisualData& visual,
                                               const std::filesystem::path& contentRoot)
{
    // Without a parent the root is created with a null scene and stays unparented.
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    auto* character = root->AddComponent<CharacterBehavior>();
    const std::string wantedBy = "character " + name;

    GameObject* shadow = Child("Shadow", root->GetTransform(), {0.0f, 0.0f, 0.0f});
    auto* shadowRenderer = shadow->AddComponent<SpriteRenderer>();
    shadowRenderer->SetSprite(visual.shadowSprite, wantedBy);
    shadowRenderer->SetSize(visual.shadowSize);
    shadowRenderer->SetSortingOrder(SHADOW_SORTING_ORDER);

    // Lifts the body by half its height, so a sprite drawn about its middle stands on the root's
    // origin: height 2 puts the middle at y = 1 and the feet at 0.
    GameObject* offset = Child("Body Offset", root->GetTransform(), {0.0f, visual.size.y * 0.5f, 0.0f});
    GameObject* body = Child("Body", offset->GetTransform(), {0.0f, 0.0f, 0.0f});
    auto* bodyRenderer = body->AddComponent<SpriteRenderer>();
    bodyRenderer->SetSprite(visual.sprite, wantedBy);
    bodyRenderer->SetSize(visual.size);
    bodyRenderer->SetSortingOrder(BODY_SORTING_ORDER);
    // The animator path is taken relative to contentRoot; by the rules of std::filesystem, an
    // absolute path would replace contentRoot instead.
    auto* animator = body->AddComponent<Engine::Anim::Animator>(
        Engine::Anim::AnimatorController::Shared((contentRoot / visual.animator).string()));

    // These pointers are null from AddComponent up to here, so nothing above may rely on the
    // behavior's sprite or animator.
    character->playerSpriteRenderer = bodyRenderer;
    character->animator = animator;
    character->hitColor = visual.hitColor;
    // Without an authored centre the pointer stays null, and CenterTransform() then returns null
    // to its callers.
    if (visual.center) {
        character->centerTransform =
            Child("Center", root->GetTransform(), {visual.center->x, visual.center->y, 0.0f})->GetTransform();
    }
    return root;
}

} // namespace Fernhollow::Gameplay
