#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Fernhollow::Save {

// A record was asked for as one type while its cell already holds a record of another type
// (two names with one hash, or one name used for two record types).
class SaveTypeError : public std::logic_error {
public:
    SaveTypeError(std::int32_t hash, const std::string& heldType, const std::string& requestedType);
};

} // namespace Fernhollow::Save
