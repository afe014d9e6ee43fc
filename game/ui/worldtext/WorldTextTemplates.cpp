/*
 * Builds the floating number label, its motion curves and the manager that shows the labels.
 * CreateWorldSpaceTextManager does the assembly: it makes the manager object, gives it a canvas
 * rectangle, and fills in the label template, the three curves and the tuning values. The template
 * wraps BuildDamageLabel, so labels are made when the template's function is called and not while
 * the manager is set up. The curves all run over times 0 to 1 and hold plain factors.
 */
#include "game/ui/worldtext/WorldTextTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/worldtext/TextIndicatorBehavior.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

namespace Fernhollow::UI {

using Engine::Anim::AnimationCurve;
using Engine::Anim::Keyframe;
using Engine::Core::GameObject;
using Engine::Core::Transform;

namespace {
// Below the HUD's canvases, above the world.
constexpr int WORLD_TEXT_CANVAS_ORDER = -100;
} // namespace

GameObject* WorldTextTemplates::BuildDamageLabel(Transform* parent)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("Damage Label", parent);
    rect->SetSizeDelta({260.0f, 90.0f});
    auto* text = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    text->SetFontSize(LABEL_FONT_SIZE);
    text->SetWrap(false);
    text->SetAlignment(Engine::Text::HorizontalAlignment::Center, Engine::Text::VerticalAlignment::Middle);
    text->SetColor(NORMAL_COLOR);
    text->SetOutlineWidth(LABEL_OUTLINE);
    text->SetOutlineColor(NORMAL_OUTLINE);
    text->SetRaycastTarget(false);
    auto* label = rect->GetGameObject()->AddComponent<TextIndicatorBehavior>();
    // The behaviour gets its rectangle and text directly, both on the same object, so the pointers
    // stay valid as long as the label itself does.
    label->rectTransform = rect;
    label->textComponent = text;
    return rect->GetGameObject();
}

Pool::ObjectTemplate WorldTextTemplates::DamageLabelTemplate()
{
    return Pool::ObjectTemplate("Damage Label", [](Transform* parent) { return BuildDamageLabel(parent); });
}

AnimationCurve WorldTextTemplates::DefaultScaleCurve()
{
    // Keyframe arguments are time, value, in-tangent and out-tangent. The steep start of 8 gives
    // the pop: at 0.06, halfway to the peak, the value is 0.875 + 0.125 * 0.12 * 8 = 0.995,
    // already near full size. Flat tangents between the two keys of value 1 keep the middle
    // perfectly still.
    AnimationCurve curve({Keyframe(0.0f, 0.5f, 0.0f, 8.0f), Keyframe(0.12f, 1.25f, 0.0f, 0.0f),
                          Keyframe(0.3f, 1.0f, 0.0f, 0.0f), Keyframe(0.8f, 1.0f, 0.0f, 0.0f),
                          Keyframe(1.0f, 0.6f, -2.0f, 0.0f)});
    return curve;
}

AnimationCurve WorldTextTemplates::DefaultPositionCurve()
{
    // The middle key has the same slope, 1.2, on both sides, so the speed does not jump where the
    // quick rise turns into the drift. Three quarters of the way is covered in the first 0.35.
    return AnimationCurve(
        {Keyframe(0.0f, 0.0f, 0.0f, 4.0f), Keyframe(0.35f, 0.75f, 1.2f, 1.2f), Keyframe(1.0f, 1.0f, 0.2f, 0.0f)});
}

AnimationCurve WorldTextTemplates::DefaultAlphaCurve()
{
    // The last key is reached with slope -1.5, so the label is still fading as it arrives at 0
    // instead of lingering almost invisible.
    return AnimationCurve({Keyframe(0.0f, 1.0f), Keyframe(0.65f, 1.0f), Keyframe(1.0f, 0.0f, -1.5f, 0.0f)});
}

WorldSpaceTextManager* WorldTextTemplates::CreateWorldSpaceTextManager(Transform* parent,
                                                                       Engine::UI::RectTransform* canvasRect)
{
    // Filled in by the builder below, which captures it by reference; it is the way the component
    // gets out, since the builder itself has to return the object.
    WorldSpaceTextManager* manager = nullptr;
    Engine::Core::Templates::Instantiate(
        [&](Transform* p) {
            GameObject* object =
                GameObject::Create("World Space Text Manager", p != nullptr ? p->GetGameObject()->GetScene() : nullptr);
            // A null parent is allowed: the object is then created with a null scene argument and
            // is not attached to anything.
            if (p != nullptr) {
                object->GetTransform()->SetParent(p, false);
            }
            manager = object->AddComponent<WorldSpaceTextManager>();
            // The captured parameter is overwritten here, so the assignment to the manager further
            // down works alike for a given canvas and for one made on the spot. A given canvas
            // keeps its own settings.
            if (canvasRect == nullptr) {
                canvasRect = Engine::UI::RectTransform::Create("World Text Canvas", object->GetTransform());
                auto* canvas = canvasRect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
                canvas->SetRenderMode(Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay);
                canvas->SetSortingOrder(WORLD_TEXT_CANVAS_ORDER);
                canvas->SetReceivesEvents(false);
                auto* scaler = canvasRect->GetGameObject()->AddComponent<Engine::UI::CanvasScaler>();
                scaler->SetUiScaleMode(Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
                // Matched to the height, as the world camera is, so a number keeps
                // its size beside the sprites at any window shape.
                scaler->SetReferenceResolution({1920.0f, 1080.0f});
                // At 1 the height alone decides: a window 540 high shows labels at half their
                // reference size, however wide it is.
                scaler->SetMatchWidthOrHeight(1.0f);
            }
            manager->canvasRect = canvasRect;
            manager->labelTemplate = DamageLabelTemplate();
            manager->scaleCurve = DefaultScaleCurve();
            manager->positionCurve = DefaultPositionCurve();
            manager->alphaCurve = DefaultAlphaCurve();
            manager->maxScale = 1.0f;
            manager->maxY = 70.0f;
            manager->duration = 0.8f;
            manager->mergeDistance = 0.6f;
            manager->mergeWindow = 0.25f;
            manager->hudTopViewport = 0.8f;
            return object;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::UI
