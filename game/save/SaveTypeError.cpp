/*
 * Builds the mismatch message, for example "save record 42 holds a Stage, not a Gold".
 */
#include "game/save/SaveTypeError.h"

namespace Fernhollow::Save {

SaveTypeError::SaveTypeError(std::int32_t hash, const std::string& heldType, const std::string& requestedType)
    : std::logic_error("save record " + std::to_string(hash) + " holds a " + heldType + ", not a " + requestedType)
{}

} // namespace Fernhollow::Save
