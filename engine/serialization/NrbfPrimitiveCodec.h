#pragma once

#include "engine/serialization/ByteReader.h"
#include "engine/serialization/ByteWriter.h"
#include "engine/serialization/NrbfValue.h"

namespace Engine::Serialization {

// Raw (untagged) primitive values as they appear inline in member and array data.
class NrbfPrimitiveCodec {
public:
    // A type code that may carry a value (Null and unknown codes are refused).
    static bool IsValueType(std::uint8_t code);
    // Fixed byte size of a value, or 0 for the variable-length ones (Char, Decimal, String).
    static std::size_t FixedSize(PrimitiveType type);
    // Smallest number of bytes a value of this type takes.
    static std::size_t MinSize(PrimitiveType type);

    static NrbfPrimitive Read(ByteReader& in, PrimitiveType type);
    static void Write(ByteWriter& out, const NrbfPrimitive& value);
};

} // namespace Engine::Serialization
