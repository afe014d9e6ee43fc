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
namespace Fernhollow::Enemy {
class DissolveSettings;
}

namespace Fernhollow::Field {

class StageFieldManager;

// The field's object templates (ground chunks and props) as authored in
// content/field/templates.json, the field data assets of
// content/field/stages/, and the field manager of the game scene.
//
// templates.json:
//   { "propDissolve": "field/prop_dissolve.json",       (relative to the content folder)
//     "chunks": [ { "name": "Forest Ground A", "sprite": "field/forest/ground_a", "size": [8, 8] } ],
//     "pieces": [ { "name": "Desert Top Border", "sprite": "field/desert/border_top", "size": [8, 8],
//                   "sortingOrder": -190 } ],
//     "props":  [ { "name": "Forest Tree", "sprite": "field/forest/tree", "size": [2, 2.4],
//                   "sortingOrder": -40 } ] }
class FieldTemplates {
public:
    static constexpr const char* TEMPLATES_FILE = "field/templates.json";
    static constexpr const char* FIELD_DATA_FOLDER = "field/stages";
    // Below the spotlight's lit patch and everything standing on the ground.
    static constexpr int GROUND_SORTING_ORDER = -200;
    static constexpr std::size_t MAX_TEMPLATES = 256;

    struct ChunkTemplate {
        std::string name;
        std::string sprite;
        Engine::Core::Vector2 size;
    };
    struct PropTemplate {
        std::string name;
        std::string sprite;
        Engine::Core::Vector2 size;
        int sortingOrder = 0;
    };
    // A border or corner piece of a corridor or arena: a sprite beside the ground.
    struct PieceTemplate {
        std::string name;
        std::string sprite;
        Engine::Core::Vector2 size;
        int sortingOrder = 0;
    };
    struct Catalog {
        std::vector<ChunkTemplate> chunks;
        std::vector<PieceTemplate> pieces;
        std::vector<PropTemplate> props;
        std::shared_ptr<const Enemy::DissolveSettings> propDissolve;
    };

    // Throws Engine::Core::LoadError naming the file and the field.
    static Catalog LoadCatalog(const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    // Every sprite named is in the library; throws Engine::Core::LoadError naming the template.
    static void CheckSprites(const Catalog& catalog, const Engine::Render::SpriteLibrary& sprites,
                             const std::string& origin);
    // Registers one engine template per chunk, piece and prop (a later one of the same name replaces it).
    static void Register(const Catalog& catalog);

    // Loads and checks the templates and field data of the content folder
    // against the render system's sprites, and registers them. Throws
    // Engine::Core::LoadError on broken content.
    static void RegisterAll(const std::filesystem::path& contentRoot);

    // The field manager of the game scene, with the content registered first.
    static StageFieldManager* CreateFieldManager(Engine::Core::Transform* parent,
                                                 const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::Field
