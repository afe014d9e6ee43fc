#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Physics2D {

// Layer names, the symmetric 32 x 32 collision matrix and the crowd layers.
class LayerSettings2D {
public:
    static constexpr int COUNT = 32;

    LayerSettings2D() { Reset(); }
    void Reset();

    void SetCollision(int a, int b, bool collide);
    bool Collide(int a, int b) const { return ((rows[Clamp(a)] >> Clamp(b)) & 1u) != 0; }
    // The layers a layer collides with, one bit each.
    std::uint32_t Row(int layer) const { return rows[Clamp(layer)]; }
    void SetCrowd(int layer, bool crowd);
    bool IsCrowd(int layer) const { return ((crowdLayers >> Clamp(layer)) & 1u) != 0; }
    std::uint32_t CrowdMask() const { return crowdLayers; }
    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;

    // Layer numbers outside 0..31 read as 0.
    static int Clamp(int layer) { return layer >= 0 && layer < COUNT ? layer : 0; }

private:
    std::array<std::uint32_t, COUNT> rows{};
    std::array<std::string, COUNT> names{};
    std::uint32_t crowdLayers = 0;
};

} // namespace Engine::Physics2D
