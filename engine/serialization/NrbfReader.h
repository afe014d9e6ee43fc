#pragma once

#include "engine/serialization/NrbfGraph.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine::Serialization {

struct NrbfReadOptions {
    // Class names (as written in the stream, generic arguments included) the stream may use, for
    // its objects and in declared member and element types. Anything else is refused.
    std::vector<std::string> allowedTypes;
    // Deepest nesting of inline records and of the resolved object graph below the root.
    std::size_t maxDepth = 32;
    // Upper bound on members plus array elements over the whole stream; a run of nulls costs
    // five bytes on the wire however many elements it stands for.
    std::size_t maxElements = std::size_t{1} << 20;
};

// Decodes an NRBF stream into a graph. The bytes are untrusted: any truncation, unknown record
// kind, impossible count or length, unknown or refused type, undefined or cyclic reference throws
// NrbfError and nothing is returned.
class NrbfReader {
public:
    static NrbfGraph Read(std::span<const std::uint8_t> bytes, const NrbfReadOptions& options);
};

} // namespace Engine::Serialization
