/*
 * Keeps a camera listed in RenderSystem while it is enabled, and takes the screen size and the
 * list of cameras from there. View is built anew on each call, so a move or resize needs no
 * refresh.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace Engine::Render {

Camera::Camera() = default;

// Repeats what OnDisable does, so the list keeps no pointer to a destroyed camera.
Camera::~Camera() { RenderSystem::UnregisterCamera(this); }

int Camera::PixelWidth() const { return RenderSystem::ScreenWidth(); }

int Camera::PixelHeight() const { return RenderSystem::ScreenHeight(); }

float Camera::Aspect() const
{
    const int h = PixelHeight();
    // A height of zero gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

CameraView Camera::View() const
{
    CameraView v;
    // Without a transform the view keeps its default position.
    if (const Core::Transform* t = GetTransform()) {
        v.position = t->Position().XY();
    }
    v.orthographicSize = orthographicSize;
    v.pixelWidth = PixelWidth();
    v.pixelHeight = PixelHeight();
    return v;
}

Camera* Camera::Main()
{
    Camera* first = nullptr;
    for (Camera* c : RenderSystem::Cameras()) {
        if (c->GetGameObject() != nullptr && c->GetGameObject()->Tag() == "MainCamera") {
            return c;
        }
        // Remembered as the fallback, but the search goes on, since a tagged camera later in the
        // list wins.
        if (first == nullptr) {
            first = c;
        }
    }
    return first;
}

std::vector<Camera*> Camera::AllCameras() { return RenderSystem::Cameras(); }

void Camera::OnEnable() { RenderSystem::RegisterCamera(this); }

void Camera::OnDisable() { RenderSystem::UnregisterCamera(this); }

} // namespace Engine::Render
