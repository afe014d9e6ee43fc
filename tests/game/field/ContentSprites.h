#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

#include <filesystem>
#include <string>

namespace FieldTesting {

inline std::filesystem::path ContentDir() { return FERNHOLLOW_CONTENT_DIR; }

// The sprites of one content folder under the names the game uses
// ("field/forest/tree"), loaded once into the render system's library.
inline void LoadSprites(const std::string& folder)
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    const std::filesystem::path root = ContentDir() / "sprites";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
        if (sprites.Find(name) == nullptr) {
            sprites.LoadFile(name, entry.path().string());
        }
    }
}

} // namespace FieldTesting
