/*
 * Prepares enemy content at start-up and puts a spawner into a scene. Loading runs in a fixed
 * order, since enemy templates are built from the checked records and the dissolve settings, and
 * the shared pointers it returns keep both alive for the callers.
 */
#include "game/gameplay/enemies/EnemiesFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemiesDatabase.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyTemplates.h"
#include "game/gameplay/enemies/WaveKinds.h"
#include "game/gameplay/enemies/projectiles/EnemyProjectileTemplates.h"

namespace Fernhollow::Enemy {

EnemiesFactory::Content EnemiesFactory::LoadContent(const std::filesystem::path& contentRoot)
{
    Content content;
    // Ranged kinds name their projectile templates, so those come first.
    EnemyProjectileTemplates::RegisterTemplates(contentRoot);
    auto database = std::make_shared<EnemiesDatabase>(EnemiesDatabase::Load(contentRoot / DATABASE_FILE));
    // Checked before any enemy template is registered, so a missing sprite stops the load before
    // templates are built on that record.
    database->CheckContent(Engine::Render::RenderSystem::Sprites(), contentRoot);
    content.database = database;
    content.dissolveSettings =
        std::make_shared<const DissolveSettings>(DissolveSettings::Load(contentRoot / DISSOLVE_FILE));
    EnemyTemplates::RegisterTemplates(content.database, content.dissolveSettings, contentRoot);
    WaveKinds::Register();
    return content;
}

// A null parent is allowed: the object is then created without naming a scene and stays
// unparented.
EnemiesSpawner* EnemiesFactory::CreateEnemiesSpawner(Engine::Core::Transform* parent,
                                                     std::shared_ptr<const EnemiesDatabase> database)
{
    Engine::Core::GameObject* object = Engine::Core::GameObject::Create(
        "Enemies Spawner", parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        object->GetTransform()->SetParent(parent, false);
    }
    auto* spawner = object->AddComponent<EnemiesSpawner>();
    // Set after the component is added, which is early enough because Awake does not read it; it
    // must be there before Init, which builds its lookup from it.
    spawner->database = std::move(database);
    return spawner;
}

} // namespace Fernhollow::Enemy
