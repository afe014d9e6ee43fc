/*
 * Ties a renderer's place in the render system's registry to its enabled state, and stores its
 * sorting layer as an id that is turned into a name or value when asked for.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace Engine::Render {

Renderer::Renderer() = default;

// Repeats what OnDisable does, so the registry is told even if that hook did not run before
// destruction.
Renderer::~Renderer() { RenderSystem::Unregister(this); }

void Renderer::SetSortingLayerID(int id) { sortingLayerId = SortingLayer::IdToName(id).empty() ? 0 : id; }

std::string_view Renderer::SortingLayerName() const { return SortingLayer::IdToName(sortingLayerId); }

void Renderer::SetSortingLayerName(std::string_view name)
{
    const int id = SortingLayer::NameToId(name);
    if (id < 0) {
        Core::Log::Warning("Unknown sorting layer " + std::string(name));
        return;
    }
    sortingLayerId = id;
}

int Renderer::LayerValue() const { return SortingLayer::ValueOf(sortingLayerId); }

bool Renderer::IsVisible() const
{
    // A seenFrame of 0 means never seen; without that test it would match a RenderedFrame of 0.
    return seenFrame != 0 && seenFrame == RenderSystem::RenderedFrame() && IsActiveAndEnabled();
}

void Renderer::OnEnable() { RenderSystem::Register(this); }

void Renderer::OnDisable() { RenderSystem::Unregister(this); }

} // namespace Engine::Render
