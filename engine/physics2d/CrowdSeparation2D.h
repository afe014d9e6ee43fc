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
        // Of two members pushed apart, the one with the higher priority gives
        // way less (a walker nearer the point they all chase, so the rows
        // behind cannot press the front rows into it). Equal ones share alike.
        float priority = 0.0f;
    };

    // Most neighbours one member looks at in a pass: bounds the work of a
    // crowd that arrives all at one point; the next passes finish spreading it.
    static constexpr int MAX_NEIGHBOURS = 24;
    // How sharply a priority difference shifts a pair's push: one unit of
    // difference leaves the higher member a sixth of it.
    static constexpr float PRIORITY_SLOPE = 2.0f;

    // The part of a pair's push its first member takes, for a priority lead
    // of `lead` over the second (a cheap logistic: 1/2 when equal, toward 0
    // as the lead grows).
    static float FirstShare(float lead)
    {
        const float z = PRIORITY_SLOPE * lead;
        return 0.5f - 0.5f * z / (1.0f + (z < 0.0f ? -z : z));
    }

    // From this many members on, the passes that read or write one member at
    // a time (packing into the grid's order, the final clamp) run as job
    // batches; the pushes themselves stay in one ordered sweep, so the result
    // is the same with or without workers. Below it, waking workers costs
    // more than it saves.
    static constexpr std::size_t PARALLEL_FROM = 16384;
    static constexpr std::size_t BATCH = 2048;

    // Moves the free members' positions in place. `share` (0..1] is the part
    // of each overlap removed; a member never moves more than its own radius
    // in one call.
    void Separate(std::span<Member> members, float share);

    // Overlapping pairs the last call pushed apart (for tests and benchmarks).
    std::size_t LastPairCount() const { return lastPairs; }

    // A crowd whose box holds at most this many cells per member is sorted
    // into a plain grid of rows, where the cells ahead of a member lie in two
    // runs; one spread wider (a straggler far out) is hashed instead.
    static constexpr std::size_t DENSE_CELLS_PER_MEMBER = 4;

private:
    // What the pass reads of a member, small so that neighbours share cache lines.
    struct Packed {
        Core::Vector2 position;
        float radius = 0.0f;
        float priority = 0.0f;
        // The cell it was hashed into (it may move on during the pass); a
        // hashed cell lies within the grid's limit, well inside 32 bits.
        std::int32_t cellX = 0;
        std::int32_t cellY = 0;
        bool pinned = false;
    };

    // In the grid of rows: the cell it was sorted into, the row's index.
    struct Dense {
        Core::Vector2 position;
        float radius = 0.0f;
        float priority = 0.0f;
        std::uint32_t cell = 0;
        bool pinned = false;
    };

    void SeparateHashed(std::span<Member> members, float share, float cell);
    void SeparateDense(std::span<Member> members, float share, float cell, Core::Vector2 low, std::uint32_t columns,
                       std::uint32_t rows);
    // Moves each free member by its packed position's change, at most its radius.
    template <class Slot>
    void WriteBack(std::span<Member> members, const std::vector<std::uint32_t>& sorted, const std::vector<Slot>& slots);

    SpatialHash2D grid;
    std::vector<Packed> packed;
    std::vector<Dense> dense;
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> cellOf;
    std::vector<std::uint32_t> cellFill;
    std::vector<std::uint32_t> denseOrder;
    // Kept between passes so a steady crowd allocates nothing.
    std::vector<Core::Vector2> centers;
    std::vector<Core::Vector2> push;
    std::size_t lastPairs = 0;
};

} // namespace Engine::Physics2D
