/*
 * Sets the neighbouring canvas scaler's match value from the view's aspect, on Awake or whenever
 * Apply is called.
 */
#include "game/ui/menu/ScalerHelper.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace Fernhollow::Menu {

void ScalerHelper::Awake() { Apply(); }

float ScalerHelper::ViewAspect()
{
    if (const Engine::Render::Camera* camera = Engine::Render::Camera::Main()) {
        return camera->Aspect();
    }
    const int height = Engine::UI::Screen::Height();
    return height > 0 ? static_cast<float>(Engine::UI::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

void ScalerHelper::Apply()
{
    if (auto* scaler = GetComponent<Engine::UI::CanvasScaler>()) {
        // A 1080 by 1920 view is 0.5625 and matches height; 1080 by 2400 is 0.45 and matches
        // width, as does exactly 0.5.
        scaler->SetMatchWidthOrHeight(ViewAspect() > MATCH_HEIGHT_ABOVE_ASPECT ? 1.0f : 0.0f);
    }
}

} // namespace Fernhollow::Menu
