#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Serialization {

// Raised for any stream the reader refuses and any graph the writer cannot encode.
class NrbfError : public std::runtime_error {
public:
    explicit NrbfError(const std::string& message);
};

} // namespace Engine::Serialization
