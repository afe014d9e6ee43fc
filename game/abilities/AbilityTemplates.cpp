/*
 * Loads ability content once per content folder and builds the objects that use it.
 * CreateAbilityManager with a folder takes the database and settings from the cache and passes
 * them to the other overload, which registers the ability templates, builds the object and fills
 * in the manager's fields. The cache is a static map keyed by the folder string exactly as given,
 * so two spellings of one path are two entries.
 */
#include "game/abilities/AbilityTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityCatalog.h"
#include "game/abilities/AbilityManager.h"

#include <filesystem>
#include <map>

namespace Fernhollow::Abilities {

namespace {

struct Cached {
    std::shared_ptr<AbilitiesDatabase> database;
    AbilityManagerSettings settings;
};

std::map<std::string, Cached>& Cache()
{
    static std::map<std::string, Cached> cache;
    return cache;
}

// An entry is stored only once everything in it has loaded, so an exception on the way leaves the
// cache as it was and the next call tries again. The returned reference points into the map: later
// inserts leave it valid, ClearCache does not.
const Cached& Load(const std::string& contentDir)
{
    auto& cache = Cache();
    auto it = cache.find(contentDir);
    if (it == cache.end()) {
        const std::filesystem::path folder = std::filesystem::path(contentDir) / AbilityTemplates::ABILITIES_FOLDER;
        Cached loaded;
        loaded.database = AbilitiesDatabase::Load(folder);
        loaded.settings = AbilityManagerSettings::Load(folder / AbilityManagerSettings::FILE_NAME);
        // Icons can only be checked against a loaded sprite library.
        if (Engine::Render::RenderSystem::Sprites().Count() > 0) {
            // Runs only on the call that fills the cache; a later call for the same folder returns
            // the entry without coming here.
            loaded.database->CheckContent(Engine::Render::RenderSystem::Sprites(),
                                          (folder / AbilitiesDatabase::DATABASE_FILE_NAME).string());
        }
        it = cache.emplace(contentDir, std::move(loaded)).first;
    }
    return it->second;
}

} // namespace

void AbilityTemplates::RegisterAll()
{
    for (const AbilityEntry& entry : AbilityCatalog::Entries()) {
        if (!entry.HasBehavior()) {
            continue;
        }
        const std::string name(entry.templateName);
        // The builder keeps its own copies of the name and the behaviour function, as it is called
        // after this loop has moved on.
        Engine::Core::Templates::Register(name, [name, add = entry.addBehavior](Engine::Core::Transform* parent) {
            auto* root = Engine::Core::GameObject::Create(
                name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
            if (parent != nullptr) {
                root->GetTransform()->SetParent(parent, false);
            }
            add(*root);
            return root;
        });
    }
}

std::shared_ptr<AbilitiesDatabase> AbilityTemplates::Database(const std::string& contentDir)
{
    // The caller shares ownership, so a database already handed out outlives ClearCache.
    return Load(contentDir).database;
}

void AbilityTemplates::ClearCache() { Cache().clear(); }

AbilityManager* AbilityTemplates::CreateAbilityManager(Engine::Core::Transform* parent, const std::string& contentDir)
{
    const Cached& content = Load(contentDir);
    return CreateAbilityManager(parent, content.database, content.settings);
}

AbilityManager* AbilityTemplates::CreateAbilityManager(Engine::Core::Transform* parent,
                                                       std::shared_ptr<AbilitiesDatabase> database,
                                                       const AbilityManagerSettings& settings)
{
    RegisterAll();
    AbilityManager* manager = nullptr;
    // The lambda captures by reference and hands the component out through the local manager, so
    // it relies on Instantiate running it before returning.
    Engine::Core::Templates::Instantiate(
        [&](Engine::Core::Transform* p) {
            auto* object = Engine::Core::GameObject::Create(ABILITY_MANAGER_OBJECT_NAME,
                                                            p != nullptr ? p->GetGameObject()->GetScene() : nullptr);
            if (p != nullptr) {
                object->GetTransform()->SetParent(p, false);
            }
            manager = object->AddComponent<AbilityManager>();
            manager->abilitiesDatabase = database;
            manager->chestChanceTier5 = settings.chestChanceTier5;
            manager->chestChanceTier3 = settings.chestChanceTier3;
            return object;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::Abilities
