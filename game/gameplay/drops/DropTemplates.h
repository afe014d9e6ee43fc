#pragma once

#include "engine/core/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Core {
class Transform;
}
namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Drops {

class DropDatabase;
class DropManager;

// The pickup templates as authored in content/drops/templates.json, the drop
// database of content/drops/drops.json, and the drop manager of the game scene.
//
// templates.json:
//   { "drops": [ { "name": "Drop Small Gem", "kind": "Gem", "sprite": "drops/gem_small",
//                  "size": [0.34, 0.42], "xp": 1,               (the kind's value, below)
//                  "pickUpParticle": "Drop Gem Sparkle" or null, "particleDisableDelay": 0.6,
//                  "pickUpSoundName": "Gem Pick Up" } ],
//     "particles": [ { "name": "Drop Gem Sparkle", "effect": "drops/particles/gem_sparkle.json" } ] }
// Kinds and their value: "Gem" xp, "Coin" amount, "Food" hp, "Bomb"
// damageMultiplier, "Magnet" and "Chest" none.
class DropTemplates {
public:
    static constexpr const char* TEMPLATES_FILE = "drops/templates.json";
    static constexpr const char* DATABASE_FILE = "drops/drops.json";
    // Above the props, below everything that stands (shadows are at -1).
    static constexpr int DROP_SORTING_ORDER = -10;
    static constexpr int PARTICLE_SORTING_ORDER = 40;
    static constexpr std::size_t MAX_TEMPLATES = 64;

    struct DropTemplate {
        std::string name;
        std::string kind;
        std::string sprite;
        Engine::Core::Vector2 size;
        float value = 0.0f;
        std::string pickUpParticle;
        float particleDisableDelay = 0.0f;
        std::string pickUpSoundName;
    };
    struct ParticleTemplate {
        std::string name;
        std::filesystem::path effect;
    };
    struct Catalog {
        std::vector<DropTemplate> drops;
        std::vector<ParticleTemplate> particles;
    };

    // Throws Engine::Core::LoadError naming the file and the field.
    static Catalog LoadCatalog(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    static void CheckSprites(const Catalog& catalog, const Engine::Render::SpriteLibrary& sprites,
                             const std::string& origin);
    // Registers one engine template per drop and effect. Effects are read
    // here, so their sprites must be loaded.
    static void Register(const Catalog& catalog);

    // Loads, checks and registers the templates, and returns the checked
    // database. Throws Engine::Core::LoadError on broken content.
    static std::shared_ptr<const DropDatabase> RegisterAll(const std::filesystem::path& contentRoot);

    // The drop manager of the game scene with the content's database.
    static DropManager* CreateDropManager(Engine::Core::Transform* parent, const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::Drops
