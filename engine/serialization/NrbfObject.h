#pragma once

#include "engine/serialization/NrbfValue.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine::Serialization {

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
    NrbfValue value;
};

// An object of a named class. An empty library name marks a system class (one of the runtime's
// own types, written without a library).
struct NrbfClass {
    std::string name;
    std::string libraryName;
    std::vector<NrbfMember> members;

    bool IsSystem() const { return libraryName.empty(); }
    const NrbfMember* FindMember(std::string_view memberName) const;
};

// A single-dimension, zero-based array.
struct NrbfArray {
    NrbfTypeInfo elementType;
    std::vector<NrbfValue> elements;
};

struct NrbfString {
    std::string value;
};

using NrbfObject = std::variant<NrbfClass, NrbfArray, NrbfString>;

} // namespace Engine::Serialization
