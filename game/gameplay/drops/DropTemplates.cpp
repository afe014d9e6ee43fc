/*
 * Builds the pickup prefabs from JSON and creates the drop manager that uses them. LoadCatalog
 * reads and checks the authored data, CheckSprites compares it with the loaded sprites, and
 * Register stores a factory per particle and per drop under its name. RegisterAll runs these in
 * order and then loads the drop database, whose entries refer to the registered names.
 * CreateDropManager does all that and attaches the database to a new manager, whose pools do not
 * exist until its Init is called.
 */
#include "game/gameplay/drops/DropTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/drops/BombDropBehavior.h"
#include "game/gameplay/drops/ChestDropBehavior.h"
#include "game/gameplay/drops/CoinDropBehavior.h"
#include "game/gameplay/drops/DropDatabase.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/FoodDropBehavior.h"
#include "game/gameplay/drops/GemBehavior.h"
#include "game/gameplay/drops/MagnetDropBehavior.h"

#include <cmath>
#include <set>

namespace Fernhollow::Drops {

using Engine::Core::GameObject;
using Engine::Core::JsonReader;
using Engine::Core::LoadError;
using Engine::Core::Transform;
using Engine::Core::Vector2;

namespace {

// The error text in ReadSize spells this limit out as 8, so the two have to change together.
constexpr double MAX_SIZE = 8.0;
// Low enough for a float to hold every whole number up to it, so a coin's amount passes through
// the float value field unchanged.
constexpr double MAX_VALUE = 1.0e6;
constexpr double MAX_DELAY = 60.0;

// Ties a kind's name in the JSON to the one field that carries its number.
struct KindInfo {
    std::string_view kind;
    std::string_view valueField; // empty: the kind has no value
};
// A new kind needs a row here, a branch in AddBehavior and a mention in LoadCatalog's error text.
constexpr KindInfo KINDS[] = {{"Gem", "xp"},  {"Coin", "amount"}, {"Food", "hp"}, {"Bomb", "damageMultiplier"},
                              {"Magnet", ""}, {"Chest", ""}};

// The match is exact, including case: "gem" is not found.
const KindInfo* FindKind(std::string_view kind)
{
    for (const KindInfo& info : KINDS) {
        if (info.kind == kind) {
            return &info;
        }
    }
    return nullptr;
}

Vector2 ReadSize(const JsonReader& fields, std::string_view key)
{
    const JsonReader::Json& v = fields.Required(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fields.Fail(key, "must be a size [width, height]");
    }
    const double w = v[0].get<double>();
    const double h = v[1].get<double>();
    // Written as a negated range test so that a NaN would be refused too, as every comparison with
    // it is false.
    if (!(w > 0.0 && w <= MAX_SIZE && h > 0.0 && h <= MAX_SIZE)) {
        fields.Fail(key, "each side must be above 0 and at most 8");
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Without a parent, Create is given a null scene and the root stays unparented.
GameObject* MakeRoot(const std::string& name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

// Maps the generic value onto the field that the kind's component uses: xp, amount, hp or
// damageMultiplier.
DropBehavior* AddBehavior(GameObject* root, const DropTemplates::DropTemplate& t)
{
    if (t.kind == "Gem") {
        auto* gem = root->AddComponent<GemBehavior>();
        gem->xp = t.value;
        return gem;
    }
    if (t.kind == "Coin") {
        auto* coin = root->AddComponent<CoinDropBehavior>();
        coin->amount = static_cast<std::int32_t>(t.value);
        return coin;
    }
    if (t.kind == "Food") {
        auto* food = root->AddComponent<FoodDropBehavior>();
        food->hp = t.value;
        return food;
    }
    if (t.kind == "Bomb") {
        auto* bomb = root->AddComponent<BombDropBehavior>();
        bomb->damageMultiplier = t.value;
        return bomb;
    }
    if (t.kind == "Magnet") {
        return root->AddComponent<MagnetDropBehavior>();
    }
    // The fallback for whatever was not matched above. LoadCatalog lets through only the kinds in
    // KINDS, so here that means Chest.
    return root->AddComponent<ChestDropBehavior>();
}

} // namespace

DropTemplates::Catalog DropTemplates::LoadCatalog(const std::filesystem::path& file,
                                                  const std::filesystem::path& contentRoot)
{
    const std::string origin = file.string();
    const JsonReader::Json json = JsonReader::ParseFile(file);
    JsonReader root(json, origin, "", {"drops", "particles"});
    Catalog catalog;
    // Shared by particles and drops, because both end up in the same template registry and a name
    // may stand for just one of them.
    std::set<std::string> names;

    // Particles come first: the drops below are checked against the finished particle list.
    const JsonReader::Json& particles = root.Array("particles", MAX_TEMPLATES);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        JsonReader entry(particles[i], origin, "particles[" + std::to_string(i) + "]", {"name", "effect"});
        ParticleTemplate particle{entry.NonEmptyString("name"), contentRoot / entry.NonEmptyString("effect")};
        if (!names.insert(particle.name).second) {
            entry.Fail("name", "\"" + particle.name + "\" is used twice");
        }
        catalog.particles.push_back(std::move(particle));
    }

    const JsonReader::Json& drops = root.Array("drops", MAX_TEMPLATES);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        // Checked on the raw JSON, since the entry's reader cannot be built before its field list
        // is known.
        const std::string path = "drops[" + std::to_string(i) + "]";
        // The kind decides which value field belongs, so it is read first.
        if (!drops[i].is_object() || !drops[i].contains("kind") || !drops[i]["kind"].is_string()) {
            throw Engine::Core::LoadError(origin, path + ".kind", "missing, or not text");
        }
        const std::string kind = drops[i]["kind"].get<std::string>();
        const KindInfo* info = FindKind(kind);
        if (info == nullptr) {
            throw Engine::Core::LoadError(origin, path + ".kind",
                                          "\"" + kind + "\" is not a drop kind (Gem, Coin, Food, Bomb, Magnet, Chest)");
        }
        // Both lists are named variables, so their backing arrays live until the end of this
        // iteration, as long as the reader that is given one of them.
        std::initializer_list<std::string_view> withValue = {
            "name",          "kind", "sprite", "size", "pickUpParticle", "particleDisableDelay", "pickUpSoundName",
            info->valueField};
        std::initializer_list<std::string_view> withoutValue = {
            "name", "kind", "sprite", "size", "pickUpParticle", "particleDisableDelay", "pickUpSoundName"};
        JsonReader entry(drops[i], origin, path, info->valueField.empty() ? withoutValue : withValue);
        DropTemplate drop;
        drop.name = entry.NonEmptyString("name");
        drop.kind = kind;
        drop.sprite = entry.NonEmptyString("sprite");
        drop.size = ReadSize(entry, "size");
        if (!info->valueField.empty()) {
            // Coins must be authored in whole numbers, as their amount is an integer; the other
            // values may have fractions.
            if (kind == "Coin") {
                drop.value =
                    static_cast<float>(entry.Integer(info->valueField, 0, static_cast<std::int64_t>(MAX_VALUE)));
            } else {
                drop.value = entry.Number(info->valueField, 0.0, MAX_VALUE);
            }
        }
        // Null is the way to author a drop without an effect. The name then stays empty, and
        // Register leaves the behavior's particle unset.
        const JsonReader::Json& particle = entry.Required("pickUpParticle");
        if (!particle.is_null()) {
            if (!particle.is_string() || particle.get<std::string>().empty()) {
                entry.Fail("pickUpParticle", "must be a particle template name or null");
            }
            drop.pickUpParticle = particle.get<std::string>();
            bool known = false;
            for (const ParticleTemplate& p : catalog.particles) {
                known = known || p.name == drop.pickUpParticle;
            }
            if (!known) {
                entry.Fail("pickUpParticle", "\"" + drop.pickUpParticle + "\" is not one of the particles");
            }
        }
        drop.particleDisableDelay = entry.Number("particleDisableDelay", 0.0, MAX_DELAY);
        // May be empty, unlike the name and the sprite: DropBehavior::OnPickedUp then plays no
        // sound.
        drop.pickUpSoundName = entry.String("pickUpSoundName");
        if (!names.insert(drop.name).second) {
            entry.Fail("name", "\"" + drop.name + "\" is used twice");
        }
        catalog.drops.push_back(std::move(drop));
    }
    return catalog;
}

// The sprites have to be loaded before this runs, as it looks each name up in the library and
// stops at the first one missing.
void DropTemplates::CheckSprites(const Catalog& catalog, const Engine::Render::SpriteLibrary& sprites,
                                 const std::string& origin)
{
    for (std::size_t i = 0; i < catalog.drops.size(); ++i) {
        if (sprites.Find(catalog.drops[i].sprite) == nullptr) {
            throw Engine::Core::LoadError(origin, "drops[" + std::to_string(i) + "].sprite",
                                          "no sprite \"" + catalog.drops[i].sprite + "\" is loaded");
        }
    }
}

void DropTemplates::Register(const Catalog& catalog)
{
    for (const ParticleTemplate& particle : catalog.particles) {
        std::shared_ptr<const Engine::Particles::ParticleSystemSettings> settings;
        // The settings are read now and not on first use, so a bad effect file stops the load. The
        // error is rethrown as a LoadError that names the effect file.
        try {
            settings = Engine::Particles::ParticleSystemSettings::Shared(particle.effect.string());
        } catch (const std::exception& e) {
            throw Engine::Core::LoadError(particle.effect.string(), "", e.what());
        }
        // The factory owns a copy of the name and a share of the settings, because it outlives the
        // catalog it was made from.
        Engine::Core::Templates::Register(particle.name, [name = particle.name, settings](Transform* parent) {
            GameObject* root = MakeRoot(name, parent);
            auto* system = root->AddComponent<Engine::Particles::ParticleSystem>(*settings);
            // The default order applies when the effect authors neither a layer nor an order. An
            // authored order of 0 without a layer looks the same and gets the default too.
            if (settings->sortingLayer.empty() && settings->sortingOrder == 0) {
                system->SetSortingOrder(PARTICLE_SORTING_ORDER);
            }
            return root;
        });
    }
    for (const DropTemplate& drop : catalog.drops) {
        // Captures the whole drop by value: RegisterAll's catalog is a local and is gone by the
        // time pools call this.
        Engine::Core::Templates::Register(drop.name, [drop](Transform* parent) {
            GameObject* root = MakeRoot(drop.name, parent);
            auto* sprite = root->AddComponent<Engine::Render::SpriteRenderer>();
            sprite->SetSprite(drop.sprite, drop.name);
            sprite->SetSize(drop.size);
            sprite->SetSortingOrder(DROP_SORTING_ORDER);
            DropBehavior* behavior = AddBehavior(root, drop);
            if (!drop.pickUpParticle.empty()) {
                behavior->pickUpParticle = Pool::ObjectTemplate(drop.pickUpParticle);
            }
            behavior->particleDisableDelay = drop.particleDisableDelay;
            // DropBehavior::Awake hashes this name, so it has to be set before Awake runs.
            behavior->pickUpSoundName = drop.pickUpSoundName;
            return root;
        });
    }
}

std::shared_ptr<const DropDatabase> DropTemplates::RegisterAll(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / TEMPLATES_FILE;
    const Catalog catalog = LoadCatalog(file, contentRoot);
    // Comes before Register, so a missing sprite is reported with none of the catalog's templates
    // registered.
    CheckSprites(catalog, Engine::Render::RenderSystem::Sprites(), file.string());
    Register(catalog);
    const std::filesystem::path databaseFile = contentRoot / DATABASE_FILE;
    auto database = std::make_shared<const DropDatabase>(DropDatabase::Load(databaseFile));
    // Has to follow Register: the database's template names are looked up in the registry that it
    // fills.
    database->CheckTemplates(databaseFile.string());
    return database;
}

DropManager* DropTemplates::CreateDropManager(Transform* parent, const std::filesystem::path& contentRoot)
{
    // Done before the manager is created, so a loading error leaves no half-made manager behind.
    std::shared_ptr<const DropDatabase> database = RegisterAll(contentRoot);
    DropManager* manager = nullptr;
    Engine::Core::Templates::Instantiate(
        [&manager, &database](Transform* p) {
            GameObject* root = MakeRoot("Drop Manager", p);
            manager = root->AddComponent<DropManager>();
            manager->database = database;
            return root;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::Drops
