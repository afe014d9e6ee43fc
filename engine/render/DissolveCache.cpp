/*
 * Rasterises partly dissolved sprites into small textures and keeps them for reuse. StepOf turns a
 * dissolve amount into a step, Get finds or builds the texture for that sprite and step, and
 * EndFrame drops the entries used longest ago. The returned variant and its texture pointer belong
 * to the cache entry, so they last only until that entry is evicted, cleared or rebuilt.
 */
#include "engine/render/DissolveCache.h"

#include "engine/render/DissolveNoise.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Render {

namespace {

constexpr int GAP = 2; // transparent columns between the two halves

} // namespace

DissolveCache::DissolveCache(std::size_t cap) : capacity(cap) {}

DissolveCache::~DissolveCache() = default;

int DissolveCache::StepOf(float dissolve)
{
    // Written as a negation so that NaN also ends up at step 0.
    if (!(dissolve > 0.0f)) {
        return 0;
    }
    if (dissolve >= 1.0f) {
        return STEPS;
    }
    // The clamp keeps a partial dissolve from rounding to whole or gone: 0.01 * 32 rounds to 0 and
    // becomes 1, 0.99 * 32 rounds to 32 and becomes 31.
    return std::clamp(static_cast<int>(std::lround(dissolve * STEPS)), 1, STEPS - 1);
}

const DissolveCache::Variant& DissolveCache::Get(RenderDevice& device, const Sprite& sprite, int step)
{
    // The step fills the low eight bits, so STEPS must stay below 256 or keys of different sprites
    // would collide.
    const std::uint64_t key = (static_cast<std::uint64_t>(sprite.uid) << 8) | static_cast<std::uint64_t>(step);
    Entry& e = entries[key];
    e.lastUse = ++useClock;
    // A new entry has no texture yet; one made for another device is rebuilt in place.
    if (e.texture && e.texture->BelongsTo(device)) {
        return e.variant;
    }
    const AtlasRegion& r = sprite.region;
    const Image& page = sprite.atlas->PageImage(r.page);
    const int w = r.width;
    const int h = r.height;
    Image img(w * 2 + GAP, h, 0);
    const DissolveNoise& noise = DissolveNoise::Instance();
    const float threshold = static_cast<float>(step) / STEPS;
    // The noise tile spans the sprite's longer side.
    const int span = std::max(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = page.Row(r.y + y) + r.x;
        std::uint32_t* dst = img.Row(y);
        // Dividing both axes by the same span keeps the blobs unstretched on sprites that aren't
        // square.
        const int ny = y * DissolveNoise::SIZE / span;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = src[x];
            // Skipped pixels stay 0, thus transparent, in both halves.
            if ((p >> 24) == 0 || noise.At(x * DissolveNoise::SIZE / span, ny) < threshold) {
                continue;
            }
            dst[x] = p;
            dst[w + GAP + x] = (p & 0xFF000000u) | 0x00FFFFFFu;
        }
    }
    e.texture = std::make_unique<Texture>(device, img);
    const float tw = static_cast<float>(img.Width());
    e.variant.texture = e.texture.get();
    e.variant.u0 = 0.0f;
    e.variant.u1 = static_cast<float>(w) / tw;
    e.variant.su0 = static_cast<float>(w + GAP) / tw;
    e.variant.su1 = static_cast<float>(w * 2 + GAP) / tw;
    e.variant.v0 = e.variant.sv0 = 0.0f;
    e.variant.v1 = e.variant.sv1 = 1.0f;
    ++builds;
    ++device.Stats().variantsBuilt;
    return e.variant;
}

void DissolveCache::EndFrame()
{
    if (entries.size() <= capacity) {
        return;
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ages; // (lastUse, key)
    ages.reserve(entries.size());
    for (const auto& [key, e] : entries) {
        ages.emplace_back(e.lastUse, key);
    }
    std::sort(ages.begin(), ages.end());
    const std::size_t drop = entries.size() - capacity;
    for (std::size_t i = 0; i < drop; ++i) {
        entries.erase(ages[i].second);
    }
}

} // namespace Engine::Render
