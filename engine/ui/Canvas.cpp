/*
 * Keeps a registry of enabled canvases, answers questions about canvas nesting and fits root
 * canvases to the screen. Enabling a canvas registers and fits it; disabling or destroying it
 * takes it out again. Setters that affect the fit run UpdateRootRect at once, while DrawOrder
 * sorts afresh from the registry on each call. Nesting is found by walking up the parent objects,
 * where inactive or disabled canvases are passed over as if absent.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <tuple>

namespace Engine::UI {

using Core::Vector2;
using Core::Vector3;

namespace {

std::vector<Canvas*>& Registry()
{
    // Never deleted, so a canvas destroyed during static teardown can still erase itself from a
    // live list.
    static std::vector<Canvas*>* list = new std::vector<Canvas*>;
    return *list;
}

std::uint64_t nextCreationIndex = 0;

Render::CameraView ScreenView(const Render::Camera& camera)
{
    Render::CameraView view = camera.View();
    // The UI's screen is authoritative (tests may fix its size).
    view.pixelWidth = Screen::Width();
    view.pixelHeight = Screen::Height();
    return view;
}

} // namespace

// The index stays with the canvas when it is disabled and enabled again, so its age in DrawOrder
// does not change.
Canvas::Canvas() : creationIndex(++nextCreationIndex) {}

Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::SetRenderMode(RenderMode mode)
{
    renderMode = mode;
    UpdateRootRect();
}

void Canvas::SetWorldCamera(Render::Camera* camera)
{
    // Null stores an empty reference, and the refit then places the canvas as an overlay.
    worldCamera = camera ? camera->SelfRef<Render::Camera>() : Core::Ref<Render::Camera>();
    UpdateRootRect();
}

void Canvas::SetScaleFactor(float value)
{
    // UpdateRootRect divides by this, so zero, negative and NaN values all become 1e-4. On a root
    // canvas an enabled scaler replaces the value during the refit.
    scaleFactor = value > 1e-4f ? value : 1e-4f;
    UpdateRootRect();
}

bool Canvas::IsRootCanvas() const
{
    const Core::GameObject* o = GetGameObject();
    for (const Core::GameObject* p = o ? o->ParentObject() : nullptr; p; p = p->ParentObject()) {
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::RootCanvas() const
{
    Canvas* root = const_cast<Canvas*>(this);
    const Core::GameObject* o = GetGameObject();
    for (const Core::GameObject* p = o ? o->ParentObject() : nullptr; p; p = p->ParentObject()) {
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
            // No early exit: each match overwrites the last, which leaves the outermost canvas.
            root = c;
        }
    }
    return root;
}

Canvas* Canvas::SortingCanvas() const
{
    if (overrideSorting || IsRootCanvas()) {
        return const_cast<Canvas*>(this);
    }
    const Core::GameObject* o = GetGameObject();
    for (const Core::GameObject* p = o ? o->ParentObject() : nullptr; p; p = p->ParentObject()) {
        if (Canvas* c = p->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
            // The nearest enabled ancestor applies the same test to itself. With C inside B inside
            // root A, C sorts with B if B overrides sorting, otherwise with A.
            return c->SortingCanvas();
        }
    }
    return const_cast<Canvas*>(this);
}

bool Canvas::IsScreenSpaceCamera() const { return EventCamera() != nullptr; }

Render::Camera* Canvas::EventCamera() const
{
    // Mode and camera come from the root, so a nested canvas' own settings have no effect here.
    const Canvas* root = RootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) {
        return nullptr;
    }
    return root->worldCamera.Get();
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const
{
    return RectTransformUtility::WorldToScreenPoint(EventCamera(), world);
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const
{
    return RectTransformUtility::ScreenToWorldPoint(EventCamera(), screen);
}

// Does nothing for a nested canvas. On a 1920x1080 screen with scale factor 2, an overlay root
// gets size 960x540, scale 2 and position (960, 540). Through a camera at 100 pixels per unit the
// scale becomes 0.02, so the width spans 19.2 world units.
void Canvas::UpdateRootRect()
{
    RectTransform* rect = GetRectTransform();
    if (!rect || !IsRootCanvas()) {
        return;
    }
    const Vector2 screen = Screen::Size();
    // The scaler must run first, because both the scale and the size below depend on the factor.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
        scaleFactor = std::max(scaler->ComputeScaleFactor(screen), 1e-4f);
    }
    Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    float unit = 1.0f;
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
        const Render::CameraView view = ScreenView(*worldCamera);
        position = {view.position.x, view.position.y, 0.0f};
        unit = 1.0f / view.PixelsPerUnit();
    }
    const float s = scaleFactor * unit;
    // Each property is written only when it differs, so refitting an unchanged screen calls no
    // setter.
    if (rect->LocalScale() != Vector3{s, s, 1.0f}) {
        rect->SetLocalScale({s, s, 1.0f});
    }
    if (rect->LocalRotation() != 0.0f) {
        rect->SetLocalRotation(0.0f);
    }
    const Vector2 size{screen.x / scaleFactor, screen.y / scaleFactor};
    if (rect->AnchorMin() != Vector2{} || rect->AnchorMax() != Vector2{}) {
        rect->SetAnchors({}, {});
    }
    if (rect->Pivot() != Vector2{0.5f, 0.5f}) {
        rect->SetPivot({0.5f, 0.5f});
    }
    if (rect->SizeDelta() != size) {
        rect->SetSizeDelta(size);
    }
    if (rect->LocalPosition() != position) {
        rect->SetLocalPosition(position);
    }
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

std::vector<Canvas*> Canvas::DrawOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry()) {
        if (c->IsActiveAndEnabled() && (c->IsRootCanvas() || c->overrideSorting)) {
            roots.push_back(c);
        }
    }
    // Camera canvases under overlay ones; then by sorting order, then age.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // False sorts before true, so a camera canvas with order 5 still comes before an overlay
        // with order -1.
        return std::make_tuple(!a->IsScreenSpaceCamera(), a->sortingOrder, a->creationIndex) <
            std::make_tuple(!b->IsScreenSpaceCamera(), b->sortingOrder, b->creationIndex);
    });
    return roots;
}

void Canvas::ForceUpdateCanvases()
{
    // Iterates a copy, so a canvas enabled or disabled during a refit cannot invalidate the loop.
    const std::vector<Canvas*> list = Registry();
    for (Canvas* c : list) {
        if (c->IsActiveAndEnabled()) {
            c->UpdateRootRect();
        }
    }
}

Canvas* Canvas::Of(const Core::GameObject* object)
{
    for (const Core::GameObject* o = object; o; o = o->ParentObject()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

void Canvas::Awake()
{
    if (!GetRectTransform()) {
        Core::Log::Error("Canvas on \"" + GetGameObject()->Name() +
                         "\" needs a RectTransform (create the object with CreateWith<RectTransform>)");
    }
}

void Canvas::OnEnable()
{
    // Guards against a second entry, which would make DrawOrder return the canvas twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) {
        Registry().push_back(this);
    }
    UISystem::EnsureHooks();
    UpdateRootRect();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

} // namespace Engine::UI
