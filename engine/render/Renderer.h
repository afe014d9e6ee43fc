#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string_view>

namespace Engine::Render {

struct RenderContext;

// Base of every component that draws in the world (sprites, trails, text,
// particles). Enabled renderers on active objects are drawn by every camera
// whose culling mask holds the object's layer, sorted by sorting layer, then
// order in layer, then submission.
class Renderer : public Core::Component {
public:
    Renderer();
    ~Renderer() override;

    int SortingLayerID() const { return sortingLayerId; }
    void SetSortingLayerID(int id);
    std::string_view SortingLayerName() const;
    // An unknown name logs a warning and keeps the current layer.
    void SetSortingLayerName(std::string_view name);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Seen by a camera in the last rendered frame (inside its view, whether or
    // not anything was left to draw). False while disabled.
    bool IsVisible() const;

    // Frame work before any camera draws (trails record their positions).
    virtual void PrepareFrame() {}
    // Draws for one camera; returns whether the camera sees it.
    virtual bool Submit(RenderContext& context) = 0;

    // Render system bookkeeping.
    void MarkSeen(std::uint64_t frame) { seenFrame = frame; }
    std::size_t registrySlot = static_cast<std::size_t>(-1);
    // Its place among those that prepare, or none.
    std::size_t prepareSlot = static_cast<std::size_t>(-1);
    bool Prepares() const { return prepares; }

protected:
    // Set by a renderer whose PrepareFrame does something, so that the
    // thousands of sprites that have nothing to prepare are not asked.
    bool prepares = false;

    void OnEnable() override;
    void OnDisable() override;
    int LayerValue() const;

private:
    int sortingLayerId = 0;
    int sortingOrder = 0;
    std::uint64_t seenFrame = 0;
};

} // namespace Engine::Render
