#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Physics2D {

// Layer names and the symmetric 32 x 32 collision matrix.
class LayerSettings2D {
public:
    static constexpr int COUNT = 32;

    LayerSettings2D() { Reset(); }
    void Reset();

    void SetCollision(int a, int b, bool collide);
    bool Collide(int a, int b) const { return ((rows[Clamp(a)] >> Clamp(b)) & 1u) != 0; }
    void SetName(int layer, std::string name);
    const std::string& Name(int layer) const;
    int Find(std::string_view name) const;

    // Layer numbers outside 0..31 read as 0.
    static int Clamp(int layer) { return layer >= 0 && layer < COUNT ? layer : 0; }

private:
    std::array<std::uint32_t, COUNT> rows{};
    std::array<std::string, COUNT> names{};
};

} // namespace Engine::Physics2D
