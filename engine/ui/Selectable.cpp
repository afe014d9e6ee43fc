/*
 * Turns pointer, selection and move events into one visual state per widget, and picks the
 * neighbour that a directional move selects. Event handlers set a few flags, CurrentSelectionState
 * reduces them to one state, and DoStateTransition shows it as a tint or a sprite. Enabled objects
 * sit in a shared registry that OnEnable fills, OnDisable and the destructor empty, and
 * FindSelectable searches. Update polls for state changes that came without an event and runs the
 * countdown of a timed flash, during which event-driven transitions are held back.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI {

using Core::Vector2;

namespace {

std::vector<Selectable*>& Registry()
{
    // Allocated once and never freed, so the list still exists if a selectable is destroyed during
    // static teardown at exit.
    static auto* list = new std::vector<Selectable*>;
    return *list;
}

Vector2 ToScreen(const Selectable& s, Vector2 local)
{
    const Core::Transform* t = s.GetTransform();
    const Core::Vector3 world = t->TransformPoint(Core::Vector3{local.x, local.y, 0.0f});
    const Canvas* canvas = Canvas::Of(s.GetGameObject());
    // Without a canvas the world x and y serve as screen coordinates.
    return canvas ? canvas->WorldToScreenPoint(world) : Vector2{world.x, world.y};
}

Vector2 ScreenCentre(const Selectable& s)
{
    const auto* rect = dynamic_cast<const RectTransform*>(s.GetTransform());
    return ToScreen(s, rect ? rect->GetRect().Center() : Vector2{});
}

// The point on the rectangle's edge that a ray from its centre along `dir` meets.
Vector2 ScreenEdgePoint(const Selectable& s, Vector2 dir)
{
    const auto* rect = dynamic_cast<const RectTransform*>(s.GetTransform());
    if (!rect) {
        return ToScreen(s, {});
    }
    const Core::Rect r = rect->GetRect();
    // Dividing by the larger component puts that axis at exactly 1 or -1, so the point lands on an
    // edge. For example, dir (0.6, 0.8) becomes (0.75, 1), which on a 200 by 40 rectangle is 75
    // right and 20 up from the centre. A zero direction gives the centre itself.
    const float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    const Vector2 d = m > 0.0f ? dir / m : Vector2{};
    return ToScreen(s, r.Center() + Vector2{r.width * d.x * 0.5f, r.height * d.y * 0.5f});
}

} // namespace

Selectable::Selectable() = default;

// Erasing again after OnDisable has already done so does nothing; this keeps a dangling pointer
// out of the list if the object is still registered.
Selectable::~Selectable() { std::erase(Registry(), this); }

const std::vector<Selectable*>& Selectable::AllSelectables() { return Registry(); }

void Selectable::SetInteractable(bool value)
{
    if (interactable == value) {
        return;
    }
    interactable = value;
    if (!interactable) {
        // A disabled selectable cannot stay selected.
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject()) {
            es->SetSelectedGameObject(nullptr);
        }
    }
    // Runs after the deselection above, so the state shown reflects both changes.
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(GetGameObject()); }

void Selectable::SetTransition(Transition value)
{
    transition = value;
    // Applied instantly, like the other appearance setters, so a new look appears at once instead
    // of fading in from the old one.
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetColors(const ColorBlock& value)
{
    colors = value;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetSprites(const SpriteState& value)
{
    spriteState = value;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    targetGraphic = graphic ? graphic->SelfRef<Graphic>() : Core::Ref<Graphic>();
    // Set even for a null graphic, so a caller that clears the target before Awake does not get
    // the object's own graphic put back.
    targetGraphicSet = true;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetExplicitNavigation(Selectable* up, Selectable* down, Selectable* left, Selectable* right)
{
    auto ref = [](Selectable* s) { return s ? s->SelfRef<Selectable>() : Core::Ref<Selectable>(); };
    navigation.mode = Navigation::Mode::Explicit;
    navigation.selectOnUp = ref(up);
    navigation.selectOnDown = ref(down);
    navigation.selectOnLeft = ref(left);
    navigation.selectOnRight = ref(right);
}

// Scores each registered candidate by dot / squared distance, which equals cos(angle) / distance
// because dir has unit length. With dir (1, 0), a centre at (3, 4) from the edge scores 3 / 25 =
// 0.12, while one straight ahead at (5, 0) scores 5 / 25 = 0.2 and wins. Ties keep the one
// registered first.
Selectable* Selectable::FindSelectable(Vector2 direction) const
{
    const Vector2 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f) {
        return nullptr;
    }
    // Measured from the edge, not the centre, so a candidate whose centre lies short of this edge
    // does not count as ahead.
    const Vector2 from = ScreenEdgePoint(*this, dir);
    // Wrapping applies to the single-axis modes only.
    const bool wrap = navigation.wrapAround &&
        (navigation.mode == Navigation::Mode::Horizontal || navigation.mode == Navigation::Mode::Vertical);
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestFarScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    Selectable* bestFar = nullptr;
    for (Selectable* s : Registry()) {
        if (s == this || !s->IsActiveAndEnabled() || !s->IsInteractable() ||
            s->navigation.mode == Navigation::Mode::None) {
            continue;
        }
        const Vector2 to = ScreenCentre(*s) - from;
        const float dot = Vector2::Dot(dir, to);
        if (wrap && dot < 0.0f) {
            // Farthest the other way, for wrapping round.
            const float far = -dot * to.SqrMagnitude();
            if (far > bestFarScore) {
                bestFarScore = far;
                bestFar = s;
            }
            continue;
        }
        // Skips candidates behind or exactly sideways. It also drops a centre that coincides with
        // the edge point, which would otherwise divide by zero below.
        if (dot <= 0.0f) {
            continue;
        }
        const float score = dot / to.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // The wrapped candidate counts only when nothing lies ahead.
    return best ? best : (wrap ? bestFar : nullptr);
}

Selectable* Selectable::FindSelectableOnLeft() const
{
    // Explicit mode returns the stored neighbour as it is, null included, and never falls back to
    // the search. The other three directions work the same way.
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnLeft.Get();
    }
    return navigation.AllowsHorizontal() ? FindSelectable(Vector2::Left()) : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const
{
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnRight.Get();
    }
    return navigation.AllowsHorizontal() ? FindSelectable(Vector2::Right()) : nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const
{
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnUp.Get();
    }
    return navigation.AllowsVertical() ? FindSelectable(Vector2::Up()) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const
{
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnDown.Get();
    }
    return navigation.AllowsVertical() ? FindSelectable(Vector2::Down()) : nullptr;
}

void Selectable::Select()
{
    EventSystem* es = EventSystem::Current();
    // Does nothing while the event system is already changing its selection, so a call made from a
    // select or deselect handler does not start a nested change.
    if (!es || es->AlreadySelecting()) {
        return;
    }
    es->SetSelectedGameObject(GetGameObject());
}

// The order of the tests is the priority. A press dragged off the object stops showing Pressed but
// keeps isPointerDown, so moving back inside before release shows Pressed again.
Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (isPointerDown && isPointerInside) {
        return SelectionState::Pressed;
    }
    if (hasSelection) {
        return SelectionState::Selected;
    }
    if (isPointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& e)
{
    if (e.button != PointerEventData::InputButton::Left) {
        return;
    }
    // Mode None keeps a click from selecting the object, though the press is still tracked and
    // shown.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* es = e.GetEventSystem()) {
            es->SetSelectedGameObject(GetGameObject(), &e);
        }
    }
    isPointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e)
{
    if (e.button != PointerEventData::InputButton::Left) {
        return;
    }
    isPointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    isPointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    isPointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData& e)
{
    switch (e.moveDir) {
    case MoveDirection::Left:
        Navigate(e, FindSelectableOnLeft());
        break;
    case MoveDirection::Right:
        Navigate(e, FindSelectableOnRight());
        break;
    case MoveDirection::Up:
        Navigate(e, FindSelectableOnUp());
        break;
    case MoveDirection::Down:
        Navigate(e, FindSelectableOnDown());
        break;
    case MoveDirection::None:
        break;
    }
}

void Selectable::Navigate(AxisEventData& e, Selectable* target)
{
    // Explicit neighbours have not been filtered by FindSelectable, so an inactive one is rejected
    // here. The event is marked used only when the selection is handed on.
    if (target && target->IsActiveAndEnabled()) {
        e.SetSelectedObject(target->GetGameObject());
        e.Use();
    }
}

void Selectable::Awake()
{
    if (!targetGraphicSet) {
        if (Graphic* g = GetComponent<Graphic>()) {
            targetGraphic = g->SelfRef<Graphic>();
        }
    }
}

void Selectable::OnEnable()
{
    // Guards against a double entry.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
        Registry().push_back(this);
    }
    const EventSystem* es = EventSystem::Current();
    // OnDisable cleared the flag, so it is read back from the event system in case this object is
    // the current selection.
    hasSelection = es && es->CurrentSelectedGameObject() == GetGameObject();
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable()
{
    std::erase(Registry(), this);
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    flashLeft = 0.0f;
    // Must be instant: DoStateTransition ignores a gradual change on an inactive object, and the
    // graphic would keep its last hover or press look.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update()
{
    // Canvas groups above can change interactability without telling anyone.
    if (flashLeft > 0.0f) {
        // Unscaled time lets a flash end while the game is paused. With 0.1 s left and 0.04 s
        // frames, the third update goes below zero and fades back to the real state.
        flashLeft -= Time::Clock::UnscaledDeltaTime();
        if (flashLeft > 0.0f) {
            return;
        }
        DoStateTransition(CurrentSelectionState(), false);
        return;
    }
    // Comparing with the state last shown avoids restarting the fade every frame.
    if (CurrentSelectionState() != shown) {
        DoStateTransition(CurrentSelectionState(), false);
    }
}

void Selectable::EvaluateAndTransition()
{
    // During a flash the flags still change but nothing is drawn; Update shows the resulting state
    // when the time runs out.
    if (!IsActiveAndEnabled() || flashLeft > 0.0f) {
        return;
    }
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::FlashState(SelectionState state, float seconds)
{
    // The state is not stored as the real one. Once flashLeft is used up, Update works it out
    // afresh from the flags.
    DoStateTransition(state, false);
    flashLeft = seconds;
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    // Recorded before any early return, so Update does not retry a transition that had nothing to
    // draw on.
    shown = state;
    if (!IsActiveAndEnabled() && !instant) {
        return;
    }
    Graphic* graphic = targetGraphic.Get();
    switch (transition) {
    case Transition::None:
        return;
    case Transition::ColorTint: {
        if (!graphic) {
            return;
        }
        Core::Color tint = colors.normalColor;
        switch (state) {
        case SelectionState::Normal:
            tint = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        }
        // A zero duration makes an instant change; otherwise the block's fade time is used.
        graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
        return;
    }
    case Transition::SpriteSwap: {
        // The cast also gives null for a missing graphic, so both cases end here.
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) {
            return;
        }
        // Stays null for Normal, which leaves the image without an override.
        const Render::Sprite* sprite = nullptr;
        switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            sprite = spriteState.highlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = spriteState.pressedSprite;
            break;
        case SelectionState::Selected:
            sprite = spriteState.selectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = spriteState.disabledSprite;
            break;
        }
        image->SetOverrideSprite(sprite);
        return;
    }
    }
}

} // namespace Engine::UI
