#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace Engine::Serialization {

// Replaces a file so that a crash or power cut leaves either the old contents or the new, never a
// mix: the bytes go to a fresh temporary file in the same folder, are flushed to disk, and the
// temporary is renamed over the target; the folder is flushed too so the rename itself is kept.
class AtomicFile {
public:
    // Throws std::system_error when any step fails; the temporary file is removed then and the
    // target is left as it was.
    static void Write(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
    static void Write(const std::filesystem::path& target, std::string_view text);
};

} // namespace Engine::Serialization
