/*
 * Converts single primitives between stream bytes and NrbfPrimitive. Read widens each value to one
 * of a few carrier kinds: bool, int64, uint64, double or string. Write uses the stored type to
 * choose the encoding, demands the same carrier kind that Read would produce, and checks integer
 * ranges before narrowing. A new type therefore needs matching cases in Read, Write and, if its
 * width is fixed, FixedSize.
 */
#include "engine/serialization/NrbfPrimitiveCodec.h"

#include "engine/serialization/NrbfError.h"

#include <limits>
#include <string>

namespace Engine::Serialization {

// Takes the raw byte, so a code can be tested before it is cast to PrimitiveType. 0 and 4 are
// refused, as is anything above 16 other than String.
bool NrbfPrimitiveCodec::IsValueType(std::uint8_t code)
{
    return (code >= 1 && code <= 16 && code != 4) || code == static_cast<std::uint8_t>(PrimitiveType::String);
}

std::size_t NrbfPrimitiveCodec::FixedSize(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    // 0 means no fixed width: Char, Decimal and String vary in length, and Null has no bytes.
    default:
        return 0;
    }
}

// Varying types take at least one byte, a lead byte or a length byte. The result is never 0, which
// ByteReader::ReadCount would treat as no bound.
std::size_t NrbfPrimitiveCodec::MinSize(PrimitiveType type)
{
    const std::size_t fixed = FixedSize(type);
    return fixed == 0 ? 1 : fixed;
}

NrbfPrimitive NrbfPrimitiveCodec::Read(ByteReader& in, PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean:
        // Any nonzero byte is true, so a 2 reads as true and Write puts it back as 1.
        return {type, in.ReadU8() != 0};
    case PrimitiveType::Byte:
        return {type, std::uint64_t{in.ReadU8()}};
    case PrimitiveType::SByte:
        // The int8 cast must come before the widening: 0xFF becomes -1, where a direct widening
        // would give 255.
        return {type, std::int64_t{static_cast<std::int8_t>(in.ReadU8())}};
    case PrimitiveType::Char:
        return {type, std::uint64_t{in.ReadUtf8Char()}};
    case PrimitiveType::Int16:
        return {type, std::int64_t{in.ReadI16()}};
    case PrimitiveType::UInt16:
        return {type, std::uint64_t{in.ReadU16()}};
    case PrimitiveType::Int32:
        return {type, std::int64_t{in.ReadI32()}};
    case PrimitiveType::UInt32:
        return {type, std::uint64_t{in.ReadU32()}};
    case PrimitiveType::Int64:
    // Time values stay raw 64-bit integers, with no split into parts.
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return {type, in.ReadI64()};
    case PrimitiveType::UInt64:
        return {type, in.ReadU64()};
    case PrimitiveType::Single:
        // A double holds any finite float exactly, so narrowing it again in Write gives the same
        // number.
        return {type, double{in.ReadF32()}};
    case PrimitiveType::Double:
        return {type, in.ReadF64()};
    // A decimal is kept as its length-prefixed text and is not checked to be a number.
    case PrimitiveType::Decimal:
    case PrimitiveType::String:
        return {type, in.ReadString()};
    case PrimitiveType::Null:
        break;
    }
    // Reached for Null and for a value cast from a code outside the enum.
    throw NrbfError("primitive type " + std::to_string(static_cast<int>(type)) + " carries no value");
}

namespace {
// Guards against a primitive whose type and value disagree, such as an Int32 holding a uint64; the
// kinds must match exactly, with no conversion. The returned reference points into p.
template <class T>
const T& Expect(const NrbfPrimitive& p)
{
    const T* v = std::get_if<T>(&p.value);
    if (v == nullptr)
        throw NrbfError("primitive of type " + std::to_string(static_cast<int>(p.type)) +
                        " holds a value of another kind");
    return *v;
}

// Both bounds are inclusive. Without the check, the caller's narrowing cast would silently change
// the value: 200 as SByte would be written as -56.
std::int64_t Signed(const NrbfPrimitive& p, std::int64_t lo, std::int64_t hi)
{
    const std::int64_t v = Expect<std::int64_t>(p);
    if (v < lo || v > hi)
        throw NrbfError("value " + std::to_string(v) + " does not fit primitive type " +
                        std::to_string(static_cast<int>(p.type)));
    return v;
}

// The lower bound is 0 by type, so one limit is enough: 300 as Byte throws, 255 passes.
std::uint64_t Unsigned(const NrbfPrimitive& p, std::uint64_t hi)
{
    const std::uint64_t v = Expect<std::uint64_t>(p);
    if (v > hi)
        throw NrbfError("value " + std::to_string(v) + " does not fit primitive type " +
                        std::to_string(static_cast<int>(p.type)));
    return v;
}
} // namespace

// Each value is checked before its bytes are appended, so a mismatch throws without leaving half a
// primitive in out.
void NrbfPrimitiveCodec::Write(ByteWriter& out, const NrbfPrimitive& p)
{
    switch (p.type) {
    case PrimitiveType::Boolean:
        out.WriteU8(Expect<bool>(p) ? 1 : 0);
        return;
    case PrimitiveType::Byte:
        out.WriteU8(static_cast<std::uint8_t>(Unsigned(p, 0xFF)));
        return;
    case PrimitiveType::SByte:
        out.WriteU8(static_cast<std::uint8_t>(static_cast<std::int8_t>(Signed(p, -128, 127))));
        return;
    case PrimitiveType::Char:
        // The limit is applied to the full 64 bits, as the cast alone would turn 0x100000041 into
        // 0x41. Surrogates pass here and are refused by WriteUtf8Char.
        out.WriteUtf8Char(static_cast<std::uint32_t>(Unsigned(p, 0x10FFFF)));
        return;
    case PrimitiveType::Int16:
        out.WriteI16(static_cast<std::int16_t>(Signed(p, -32768, 32767)));
        return;
    case PrimitiveType::UInt16:
        out.WriteU16(static_cast<std::uint16_t>(Unsigned(p, 0xFFFF)));
        return;
    case PrimitiveType::Int32:
        out.WriteI32(static_cast<std::int32_t>(
            Signed(p, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
        return;
    case PrimitiveType::UInt32:
        out.WriteU32(static_cast<std::uint32_t>(Unsigned(p, 0xFFFFFFFFu)));
        return;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        // The carrier is as wide as the stored form, so only its kind needs checking.
        out.WriteI64(Expect<std::int64_t>(p));
        return;
    case PrimitiveType::UInt64:
        out.WriteU64(Expect<std::uint64_t>(p));
        return;
    case PrimitiveType::Single:
        out.WriteF32(static_cast<float>(Expect<double>(p)));
        return;
    case PrimitiveType::Double:
        out.WriteF64(Expect<double>(p));
        return;
    case PrimitiveType::Decimal:
    case PrimitiveType::String:
        out.WriteString(Expect<std::string>(p));
        return;
    case PrimitiveType::Null:
        break;
    }
    throw NrbfError("primitive type " + std::to_string(static_cast<int>(p.type)) + " cannot be written");
}

} // namespace Engine::Serialization
