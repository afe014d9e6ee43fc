#pragma once

#include "engine/core/Vector2.h"
#include "engine/physics2d/SpatialHash2D.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Physics2D {

// Soft circles that push each other apart without solver contacts. A crowd of
// thousands of solid bodies costs the solver far more than the game needs:
// walkers only have to spread out instead of stacking. One pass hashes the
// circles into a grid of cells one diameter wide and moves each overlapping
// pair apart by a share of its overlap, so a crowd settles over a few frames
// and the work stays linear in the crowd, however tightly it is packed.
class CrowdSeparation2D {
public:
    struct Member {
        Core::Vector2 position;
        float radius = 0.0f;
        // Pushes the others but is not moved itself (a boss, a knocked-back walker).
        bool pinned = false;
    };

    // Most neighbours one member looks at in a pass: bounds the work of a
    // crowd that arrives all at one point; the next passes finish spreading it.
    static constexpr int MAX_NEIGHBOURS = 24;

    // Moves the free members' positions in place. `share` (0..1] is the part
    // of each overlap removed in this pass; a member never moves more than
    // its own radius in one pass.
    void Separate(std::span<Member> members, float share);

    // Overlapping pairs the last pass resolved (for tests and benchmarks).
    std::size_t LastPairCount() const { return lastPairs; }

private:
    SpatialHash2D grid;
    // Kept between passes so a steady crowd allocates nothing.
    std::vector<Core::Vector2> centers;
    std::vector<Core::Vector2> push;
    std::size_t lastPairs = 0;
};

} // namespace Engine::Physics2D
