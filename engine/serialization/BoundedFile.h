#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine::Serialization {

// Reads a whole file that may be damaged or hostile: refuses one larger than the given limit
// instead of allocating whatever size it claims.
class BoundedFile {
public:
    // Throws std::system_error when the file cannot be opened or read, std::length_error when it
    // is larger than maxBytes.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path, std::size_t maxBytes);
};

} // namespace Engine::Serialization
