/*
 * Puts "NRBF: " before the message that what() returns.
 */
#include "engine/serialization/NrbfError.h"

namespace Engine::Serialization {

NrbfError::NrbfError(const std::string& message) : std::runtime_error("NRBF: " + message) {}

} // namespace Engine::Serialization
