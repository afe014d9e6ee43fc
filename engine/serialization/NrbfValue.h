#pragma once

#include "engine/serialization/NrbfTypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace Engine::Serialization {

// One primitive value with its wire type. Storage by type: Boolean → bool; the unsigned types and
// Char (a code point) → uint64; the signed types, TimeSpan and DateTime → int64; Single and Double
// → double; Decimal and String → text.
struct NrbfPrimitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, std::int64_t, std::uint64_t, double, std::string> value = std::int64_t{0};

    static NrbfPrimitive Boolean(bool v) { return {PrimitiveType::Boolean, v}; }
    static NrbfPrimitive Int32(std::int32_t v) { return {PrimitiveType::Int32, std::int64_t{v}}; }
    static NrbfPrimitive Int64(std::int64_t v) { return {PrimitiveType::Int64, v}; }
    static NrbfPrimitive Single(float v) { return {PrimitiveType::Single, double{v}}; }
    static NrbfPrimitive Double(double v) { return {PrimitiveType::Double, v}; }

    std::optional<bool> AsBool() const;
    std::optional<std::int32_t> AsInt32() const;

    friend bool operator==(const NrbfPrimitive&, const NrbfPrimitive&) = default;
};

struct NrbfNull {
    friend bool operator==(NrbfNull, NrbfNull) = default;
};

// Index of an object in its graph.
struct NrbfRef {
    std::size_t index = 0;
    friend bool operator==(NrbfRef, NrbfRef) = default;
};

// A member or element: null, an inline primitive, or a reference to an object of the graph
// (strings, classes and arrays are all objects).
using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, NrbfRef>;

// Declared type of a member or of the elements of an array.
struct NrbfTypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Int32; // Primitive and PrimitiveArray
    std::string className; // SystemClass and Class
    std::string libraryName; // Class

    static NrbfTypeInfo Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static NrbfTypeInfo String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static NrbfTypeInfo Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static NrbfTypeInfo SystemClass(std::string name)
    {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static NrbfTypeInfo Class(std::string name, std::string library)
    {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }

    friend bool operator==(const NrbfTypeInfo&, const NrbfTypeInfo&) = default;
};

} // namespace Engine::Serialization
