#pragma once

#include "engine/serialization/NrbfGraph.h"

#include <cstdint>
#include <vector>

namespace Engine::Serialization {

// Encodes a graph as an NRBF stream the way the .NET formatter lays it out: the root first, then
// every other object in the order it is first referenced; a string is written inline where it is
// first met; the member layout of a class is written once and reused by later objects of it.
class NrbfWriter {
public:
    // Throws NrbfError when the graph cannot be encoded (a reference outside the graph, a
    // primitive that does not match its declared type).
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

} // namespace Engine::Serialization
