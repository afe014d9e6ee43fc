/*
 * Keeps one pair of pooled arrows on at most one button at a time. Highlight releases the previous
 * pair, takes two arrows from the pool and lets Place lay them at the button's edges, while
 * RefreshHighlight repeats only the placing. The arrows and the button are held as references and
 * looked up again at each use, with a null result skipped. The input mode affects just the scale:
 * zero hides the arrows while they stay assigned, so a mode switch can show them again.
 */
#include "game/input/HighlightsParentBehavior.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"
#include "game/run/GameScenes.h"

#include <filesystem>

namespace Fernhollow::Input {

using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::UI::RectTransform;

namespace {
constexpr Vector2 ARROW_SIZE{36.0f, 48.0f};
constexpr Vector2 LEFT_ANCHOR{0.0f, 0.5f};
constexpr Vector2 RIGHT_ANCHOR{1.0f, 0.5f};
constexpr Vector3 LEFT_SCALE{1.0f, 1.0f, 1.0f};
constexpr Vector3 RIGHT_SCALE{-1.0f, 1.0f, 1.0f};
constexpr Vector3 HIDDEN_SCALE{0.0f, 0.0f, 0.0f};
} // namespace

// Tries the sprite library first, then the file in the content folder. Null means neither has the
// art, and the template then tints a plain image instead.
const Engine::Render::Sprite* HighlightsParentBehavior::ArrowSprite()
{
    Engine::Render::SpriteLibrary& sprites = Engine::Render::RenderSystem::Sprites();
    if (const auto* sprite = sprites.Find(ARROW_SPRITE)) {
        return sprite;
    }
    // The art ships beside the action asset; the library may not have taken it in.
    if (GameScenes::ContentDir().empty()) {
        return nullptr;
    }
    const std::filesystem::path file = std::filesystem::path(GameScenes::ContentDir()) / ARROW_FILE;
    if (!std::filesystem::exists(file)) {
        return nullptr;
    }
    return &sprites.LoadFile(ARROW_SPRITE, file.string());
}

Pool::ObjectTemplate HighlightsParentBehavior::DefaultArrowTemplate()
{
    return Pool::ObjectTemplate(ARROW_POOL_NAME, [](Engine::Core::Transform* parent) {
        RectTransform* rect = RectTransform::Create("Button Arrow", parent);
        rect->SetSizeDelta(ARROW_SIZE);
        rect->SetPivot({1.0f, 0.5f});
        auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        // Keeps the arrow from catching pointer events meant for the controls around it.
        image->SetRaycastTarget(false);
        if (const auto* sprite = ArrowSprite()) {
            image->SetSprite(sprite);
        } else {
            image->SetColor(Engine::Core::Color(1.0f, 0.78f, 0.25f, 1.0f));
        }
        return rect->GetGameObject();
    });
}

void HighlightsParentBehavior::Awake()
{
    // The template has to be settled before the pool is built from it.
    if (arrowTemplate.IsEmpty()) {
        arrowTemplate = DefaultArrowTemplate();
    }
    buttonArrowPool = std::make_unique<Pool::PoolComponent<RectTransform>>(ARROW_POOL_NAME, arrowTemplate,
                                                                           ARROW_POOL_SIZE, GetTransform(), true);
}

void HighlightsParentBehavior::OnDestroy() { buttonArrowPool.reset(); }

// Without an input manager the arrows count as hidden.
bool HighlightsParentBehavior::ArrowsShown()
{
    const IInputManager* manager = GameController::InputManager();
    return manager && manager->ActiveInput() != InputType::UIJoystick;
}

RectTransform* HighlightsParentBehavior::GetButtonArrow()
{
    return buttonArrowPool ? buttonArrowPool->GetEntity() : nullptr;
}

void HighlightsParentBehavior::Highlight(HighlightableButtonUI* button)
{
    if (!button) {
        return;
    }
    // Released before new arrows are drawn: the pool is set up with 2, exactly the old pair.
    // Highlighting the same button again takes this path too.
    if (HighlightableButtonUI* previous = highlightedButton.Get()) {
        StopHighlighting(previous);
    }
    RectTransform* left = GetButtonArrow();
    RectTransform* right = GetButtonArrow();
    // When the pool gives no arrow the reference is left empty; Place then does nothing, yet the
    // button is still marked as highlighted.
    leftArrow = left ? left->SelfRef<RectTransform>() : Engine::Core::Ref<RectTransform>();
    rightArrow = right ? right->SelfRef<RectTransform>() : Engine::Core::Ref<RectTransform>();
    highlightedButton = button->SelfRef<HighlightableButtonUI>();
    Place(*button);
    button->SetHighlighted(true);
}

void HighlightsParentBehavior::RefreshHighlight()
{
    if (HighlightableButtonUI* button = highlightedButton.Get()) {
        Place(*button);
    }
}

// Both arrows are needed; if one is missing, neither is moved.
void HighlightsParentBehavior::Place(HighlightableButtonUI& button)
{
    Engine::Core::Transform* target = button.GetTransform();
    RectTransform* left = leftArrow.Get();
    RectTransform* right = rightArrow.Get();
    if (!left || !right || !target) {
        return;
    }
    // Laid out in the button's own rectangle, then handed back here with
    // their place on screen kept.
    for (RectTransform* arrow : {left, right}) {
        // The old local values are meaningless under a new parent, so position, rotation and scale
        // are reset before the anchors are applied.
        arrow->SetParent(target, false);
        arrow->SetLocalPosition(Vector3::Zero());
        arrow->SetLocalRotation(0.0f);
        arrow->SetLocalScale(Vector3::One());
    }
    // Follows the reset above, which would otherwise overwrite the mirroring or the hiding. For
    // the built-in arrow, 36 wide with its pivot on the right edge, scale 1 covers -36 to 0 from
    // the left edge of the button, and scale -1 covers 0 to +36 from the right edge.
    ApplyScales();
    left->SetAnchors(LEFT_ANCHOR, LEFT_ANCHOR);
    right->SetAnchors(RIGHT_ANCHOR, RIGHT_ANCHOR);
    left->SetAnchoredPosition(Vector2::Zero());
    right->SetAnchoredPosition(Vector2::Zero());
    left->SetParent(GetTransform(), true);
    right->SetParent(GetTransform(), true);
}

// Hides by scale and not by deactivating, because an inactive arrow goes back to the pool and
// would be lost to the current button.
void HighlightsParentBehavior::ApplyScales()
{
    RectTransform* left = leftArrow.Get();
    RectTransform* right = rightArrow.Get();
    const bool shown = ArrowsShown();
    if (left) {
        left->SetLocalScale(shown ? LEFT_SCALE : HIDDEN_SCALE);
    }
    if (right) {
        right->SetLocalScale(shown ? RIGHT_SCALE : HIDDEN_SCALE);
    }
}

// Releases the pair whichever button is passed, null included, and clears the flag on both that
// button and the current holder, so no button stays marked without arrows.
void HighlightsParentBehavior::StopHighlighting(HighlightableButtonUI* button)
{
    // Deactivating hands an arrow back to the pool.
    if (RectTransform* right = rightArrow.Get()) {
        right->GetGameObject()->SetActive(false);
    }
    if (RectTransform* left = leftArrow.Get()) {
        left->GetGameObject()->SetActive(false);
    }
    // The pool may hand these arrows out again, so the references must not outlive the release.
    leftArrow.Reset();
    rightArrow.Reset();
    if (button) {
        button->SetHighlighted(false);
    }
    if (HighlightableButtonUI* current = highlightedButton.Get(); current && current != button) {
        current->SetHighlighted(false);
    }
    highlightedButton.Reset();
}

// Does not consult the input mode, unlike ApplyScales; the caller decides. With no highlighted
// button there is nothing to show.
void HighlightsParentBehavior::EnableArrows()
{
    if (!highlightedButton) {
        return;
    }
    if (RectTransform* left = leftArrow.Get()) {
        left->SetLocalScale(LEFT_SCALE);
    }
    if (RectTransform* right = rightArrow.Get()) {
        right->SetLocalScale(RIGHT_SCALE);
    }
}

void HighlightsParentBehavior::DisableArrows()
{
    if (!highlightedButton) {
        return;
    }
    if (RectTransform* left = leftArrow.Get()) {
        left->SetLocalScale(HIDDEN_SCALE);
    }
    if (RectTransform* right = rightArrow.Get()) {
        right->SetLocalScale(HIDDEN_SCALE);
    }
}

} // namespace Fernhollow::Input
