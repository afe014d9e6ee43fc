/*
 * Keeps the layer tables: a symmetric collision matrix with one 32-bit row per layer, a bit mask
 * of the crowd layers, and the names, which are searched in layer order.
 */
#include "engine/physics2d/LayerSettings2D.h"

namespace Engine::Physics2D {

void LayerSettings2D::Reset()
{
    rows.fill(0xFFFFFFFFu);
    crowdLayers = 0;
    for (auto& n : names) {
        n.clear();
    }
}

// Both rows are written so the answer is the same either way round: allowing 2 and 5 sets bit 5 in
// row 2 and bit 2 in row 5.
void LayerSettings2D::SetCollision(int a, int b, bool collide)
{
    const int la = Clamp(a);
    const int lb = Clamp(b);
    if (collide) {
        rows[la] |= 1u << lb;
        rows[lb] |= 1u << la;
    } else {
        rows[la] &= ~(1u << lb);
        rows[lb] &= ~(1u << la);
    }
}

void LayerSettings2D::SetCrowd(int layer, bool crowd)
{
    const std::uint32_t bit = 1u << Clamp(layer);
    crowdLayers = crowd ? (crowdLayers | bit) : (crowdLayers & ~bit);
}

void LayerSettings2D::SetName(int layer, std::string name)
{
    if (layer >= 0 && layer < COUNT) {
        names[layer] = std::move(name);
    }
}

const std::string& LayerSettings2D::Name(int layer) const
{
    static const std::string none;
    return layer >= 0 && layer < COUNT ? names[layer] : none;
}

int LayerSettings2D::Find(std::string_view name) const
{
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < COUNT; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

} // namespace Engine::Physics2D
