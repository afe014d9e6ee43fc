#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace Engine::Render {
class Camera;
}

namespace Engine::UI {

class RectTransform;

// The root of a UI tree. A root canvas drives its own rectangle: it covers
// the screen, in canvas units of scale factor pixels each.
//
// Overlay canvases live in screen space: their world coordinates are screen
// pixels (origin bottom-left, y up) and they draw over everything. Camera
// canvases are laid on the view of a camera: world units, drawn after the
// world too but below every overlay canvas. A camera canvas without a camera
// behaves as an overlay one.
//
// Canvases draw and take pointer hits in ascending (overlay, sorting order,
// creation) order; a nested canvas belongs to its root unless it overrides
// the sorting.
class Canvas : public Core::Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode);
    Render::Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Render::Camera* camera);

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // For a nested canvas: draw and sort on its own instead of as part of its root.
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value) { overrideSorting = value; }
    // False: graphics under this canvas never take pointer hits.
    bool ReceivesEvents() const { return receivesEvents; }
    void SetReceivesEvents(bool value) { receivesEvents = value; }

    // Screen pixels per canvas unit; a scaler on the same object sets it.
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at scale 1 (sliced borders use it).
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit = value; }

    bool IsRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas() const;
    // The canvas that sorts this one: itself when root or overriding, else its parent's.
    Canvas* SortingCanvas() const;
    bool IsScreenSpaceCamera() const;
    // The camera events and drawing go through; null for overlay canvases.
    Render::Camera* EventCamera() const;

    RectTransform* GetRectTransform() const;

    // Between the canvas' world space and screen pixels (origin bottom-left, y up).
    Core::Vector2 WorldToScreenPoint(Core::Vector3 world) const;
    Core::Vector3 ScreenToWorldPoint(Core::Vector2 screen) const;

    // Fits a root canvas to the screen (called every frame; exposed for tests).
    void UpdateRootRect();
    // Enabled canvases in creation order.
    static const std::vector<Canvas*>& All();
    // Root and sort-overriding canvases, bottom first.
    static std::vector<Canvas*> DrawOrder();
    static void ForceUpdateCanvases();
    // The canvas a UI object belongs to (nearest up the hierarchy), or null.
    static Canvas* Of(const Core::GameObject* object);

    // Sorting key helpers for the renderer and raycaster.
    std::uint64_t CreationIndex() const { return creationIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Core::Ref<Render::Camera> worldCamera;
    int sortingOrder = 0;
    bool overrideSorting = false;
    bool receivesEvents = true;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    std::uint64_t creationIndex;
};

} // namespace Engine::UI
