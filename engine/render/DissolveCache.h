#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine::Render {

class RenderDevice;

// Sprites part-way through a dissolve, rasterised once per sprite and step.
// Dissolve values are quantised to STEPS levels, so a handful of dissolving
// enemies of one kind share a few small textures, and a sprite at 0 costs
// nothing here. Each variant holds the eaten sprite and its white silhouette
// side by side (the overlay pass draws the latter).
class DissolveCache {
public:
    static constexpr int STEPS = 32;
    static constexpr std::size_t DEFAULT_CAPACITY = 256;

    struct Variant {
        Texture* texture = nullptr;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // the sprite
        float su0 = 0, sv0 = 0, su1 = 0, sv1 = 0; // its silhouette
    };

    explicit DissolveCache(std::size_t capacity = DEFAULT_CAPACITY);
    ~DissolveCache();
    DissolveCache(const DissolveCache&) = delete;
    DissolveCache& operator=(const DissolveCache&) = delete;

    // 0 = whole (no variant needed), STEPS = gone (nothing to draw).
    static int StepOf(float dissolve);

    // Builds the variant on first use this frame or after eviction.
    const Variant& Get(RenderDevice& device, const Sprite& sprite, int step);
    // Forgets the least recently used variants beyond capacity. Call after the
    // frame's draws are flushed, never between submitting and flushing.
    void EndFrame();
    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }
    std::uint64_t BuildCount() const { return builds; }

private:
    struct Entry {
        std::unique_ptr<Texture> texture;
        Variant variant;
        std::uint64_t lastUse = 0;
    };

    std::unordered_map<std::uint64_t, Entry> entries;
    std::size_t capacity;
    std::uint64_t useClock = 0;
    std::uint64_t builds = 0;
};

} // namespace Engine::Render
