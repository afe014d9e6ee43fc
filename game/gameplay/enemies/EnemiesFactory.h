#pragma once

#include <filesystem>
#include <memory>

namespace Engine::Core {
class Transform;
}

namespace Fernhollow::Enemy {

class DissolveSettings;
class EnemiesDatabase;
class EnemiesSpawner;

// What the game scene builder calls to put the enemies in:
//   auto content = EnemiesFactory::LoadContent(contentRoot);   // once per process
//   EnemiesSpawner* spawner = EnemiesFactory::CreateEnemiesSpawner(sceneRoot, content.database);
// then the stage controller calls spawner->Init(director) at stage start.
class EnemiesFactory {
public:
    static constexpr const char* DATABASE_FILE = "enemies/enemies.json";
    static constexpr const char* DISSOLVE_FILE = "enemies/dissolve.json";

    struct Content {
        std::shared_ptr<const EnemiesDatabase> database;
        std::shared_ptr<const DissolveSettings> dissolveSettings;
    };

    // Loads and checks the enemy records and the dissolve look (against the
    // render system's sprites, which must be loaded), registers one template
    // per kind and the wave kinds of stage timelines. Throws Engine::Core::LoadError
    // naming the file and the field on broken content.
    static Content LoadContent(const std::filesystem::path& contentRoot);

    // The spawner on its own object under parent, reachable by the waves.
    static EnemiesSpawner* CreateEnemiesSpawner(Engine::Core::Transform* parent,
                                                std::shared_ptr<const EnemiesDatabase> database);
};

} // namespace Fernhollow::Enemy
