/*
 * Builds the table of enemy records from JSON and answers lookups by kind. Parsing goes from the
 * root list to each record and on to its nested visual and optional ranged blocks, and the first
 * bad value ends it with an exception. Whether sprites and animators exist is a separate step,
 * CheckContent, which needs a sprite library and reports with the origin that Load or Parse
 * stored. Lookups hand out pointers into the record vector, so they hold only while that database
 * lives unchanged.
 */
#include "game/gameplay/enemies/EnemiesDatabase.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"

#include <cmath>
#include <exception>

namespace Fernhollow::Enemy {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;
using Engine::Core::Vector2;
using Json = JsonReader::Json;

namespace {

// Reads a two-number array and holds both components to the same range. The values are compared as
// doubles and narrowed only at the end, so a number too large for a float is refused before the
// cast.
Vector2 ReadVector(const JsonReader& fields, std::string_view key, float min, float max)
{
    const Json& v = fields.Required(key);
    // The shape is tested first because reading a component as a number relies on it: [1] or [1,
    // "a"] fails here with a message about the pair.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fields.Fail(key, "must be a pair [x, y]");
    }
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || x < min || x > max || y < min || y > max) {
        fields.Fail(key, "is outside " + std::to_string(min) + " .. " + std::to_string(max));
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The nested reader is given the parent's name for the block, so an error inside it still points
// to the record it came from. Sprite and animator names are only checked for being non-empty here;
// CheckContent resolves them later.
EnemyVisualData ReadVisual(const JsonReader& parent, const std::string& origin)
{
    JsonReader fields(parent.Required("visual"), origin, parent.Name("visual"),
                      {"sprite", "size", "bodyOffset", "animator", "shadow", "shadowSize", "shadowAlpha",
                       "colliderRadius", "colliderOffset"});
    EnemyVisualData visual;
    visual.sprite = fields.NonEmptyString("sprite");
    visual.size = ReadVector(fields, "size", 0.05f, 20.0f);
    visual.bodyOffset = ReadVector(fields, "bodyOffset", -20.0f, 20.0f);
    visual.animator = fields.NonEmptyString("animator");
    visual.shadow = fields.NonEmptyString("shadow");
    visual.shadowSize = ReadVector(fields, "shadowSize", 0.0f, 20.0f);
    visual.shadowAlpha = fields.Number("shadowAlpha", 0.0, 1.0);
    visual.colliderRadius = fields.Number("colliderRadius", 0.01, 20.0);
    visual.colliderOffset = ReadVector(fields, "colliderOffset", -20.0f, 20.0f);
    return visual;
}

// Called only when the record has a "ranged" block. Optional fields each set a flag beside their
// value, so that an absent field can be told from one set to 0.
RangedAttackData ReadRanged(const JsonReader& parent, const std::string& origin)
{
    JsonReader fields(parent.Required("ranged"), origin, parent.Name("ranged"),
                      {"attackType", "minProjectilesPerAttack", "maxProjectilesPerAttack", "timeBetweenProjectiles",
                       "projectileDamage", "projectileSpread", "projectileSpeed", "projectileLifetime", "projectile",
                       "rangedAttackCooldown", "minDistanceToPlayerForAttacking", "speedDuringAttackAnimation"});
    // The raw object is needed next to the reader to ask whether an optional key is there at all.
    const Json& json = parent.Required("ranged");
    RangedAttackData ranged;
    const std::string attackType = fields.NonEmptyString("attackType");
    if (attackType == "AtPlayer") {
        ranged.attackType = AttackType::AtPlayer;
    } else if (attackType == "Circular") {
        ranged.attackType = AttackType::Circular;
    } else {
        fields.Fail("attackType", "\"" + attackType + "\" is neither AtPlayer nor Circular");
    }
    // The minimum is read first because it becomes the lower bound of the maximum: with a minimum
    // of 3, a maximum of 2 is refused and 3 gives volleys of a fixed size.
    ranged.minProjectilesPerAttack = static_cast<std::int32_t>(fields.Integer("minProjectilesPerAttack", 1, 64));
    ranged.maxProjectilesPerAttack =
        static_cast<std::int32_t>(fields.Integer("maxProjectilesPerAttack", ranged.minProjectilesPerAttack, 64));
    ranged.timeBetweenProjectiles = fields.Number("timeBetweenProjectiles", 0.0, 10.0);
    ranged.projectileDamage = fields.Number("projectileDamage", 0.0, 1e6);
    ranged.projectileSpread = fields.Number("projectileSpread", 0.0, 180.0);
    // Optional: without them the projectile keeps its own speed and lifetime.
    if (json.contains("projectileSpeed")) {
        ranged.overrideProjectileSpeed = true;
        ranged.projectileSpeed = fields.Number("projectileSpeed", 0.0, 100.0);
    }
    if (json.contains("projectileLifetime")) {
        ranged.overrideProjectileLifetime = true;
        ranged.projectileLifetime = fields.Number("projectileLifetime", 0.0, 60.0);
    }
    ranged.projectileTemplate = Pool::ObjectTemplate(fields.NonEmptyString("projectile"));
    ranged.rangedAttackCooldown = fields.Number("rangedAttackCooldown", 0.05, 600.0);
    ranged.minDistanceToPlayerForAttacking = fields.Number("minDistanceToPlayerForAttacking", 0.0, 1e4);
    // With it, the volley comes from the attack animation's event and the walk slows meanwhile.
    if (json.contains("speedDuringAttackAnimation")) {
        // One key drives three fields, so a slowed walk cannot be configured without the attack
        // animation.
        ranged.useAttackAnimation = true;
        ranged.changeSpeedDuringAttackAnimation = true;
        ranged.speedDuringAttackAnimation = fields.Number("speedDuringAttackAnimation", 0.0, 100.0);
    }
    return ranged;
}

// Reads one record; path, such as "enemies[3]", goes in front of the field names in errors. The
// fields are read in a fixed order, so a record with several mistakes reports the earliest one
// read.
EnemyData ReadEnemy(const Json& json, const std::string& origin, const std::string& path)
{
    JsonReader fields(json, origin, path,
                      {"type", "template", "icon", "drops", "speed", "hp", "damage", "canBeKickedBack", "shouldFadeIn",
                       "hitScaleAmount", "hitColor", "visual", "ranged"});
    EnemyData data;
    const std::string typeName = fields.NonEmptyString("type");
    const auto type = ParseEnemyType(typeName);
    // An unknown kind must stop here, since the optional is dereferenced right after.
    if (!type) {
        fields.Fail("type", "\"" + typeName + "\" is no enemy kind");
    }
    data.type = *type;
    data.objectTemplate = Pool::ObjectTemplate(fields.NonEmptyString("template"));
    data.icon = fields.NonEmptyString("icon");
    data.enemyDrop = EnemyDropData::ListFromJson(fields.Required("drops"), origin, fields.Name("drops"));
    data.speed = fields.Number("speed", 0.0, 100.0);
    // The lower bound is above zero, so no record can describe an enemy that starts without
    // health.
    data.hp = fields.Number("hp", 1e-3, 1e9);
    data.damage = fields.Number("damage", 0.0, 1e6);
    data.canBeKickedBack = fields.Bool("canBeKickedBack");
    data.shouldFadeIn = fields.Bool("shouldFadeIn");
    data.hitScaleAmount = fields.Number("hitScaleAmount", 0.0, 0.9);
    data.hitColor = fields.Colour("hitColor");
    data.visual = ReadVisual(fields, origin);
    // A melee kind leaves this block out, and data.ranged then keeps its default.
    if (json.contains("ranged")) {
        data.ranged = ReadRanged(fields, origin);
    }
    return data;
}

// Template names must be unique across the list, while two records may share a kind; the lookups
// by kind then use the earlier one.
EnemiesDatabase FromJson(const Json& json, const std::string& origin)
{
    JsonReader fields(json, origin, "", {"enemies"});
    const Json& list = fields.Array("enemies", EnemiesDatabase::MAX_ENEMIES);
    std::vector<EnemyData> enemies;
    enemies.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = "enemies[" + std::to_string(i) + "]";
        EnemyData data = ReadEnemy(list[i], origin, path);
        // Each record is compared with those accepted before it. The size cap keeps this pairwise
        // search small: 256 records need at most 32640 comparisons.
        for (const EnemyData& earlier : enemies) {
            if (earlier.objectTemplate.Name() == data.objectTemplate.Name()) {
                throw Engine::Core::LoadError(origin, path + ".template",
                                              "\"" + data.objectTemplate.Name() +
                                                  "\" is already used by another record");
            }
        }
        enemies.push_back(std::move(data));
    }
    return EnemiesDatabase(std::move(enemies));
}

} // namespace

EnemiesDatabase EnemiesDatabase::Load(const std::filesystem::path& file)
{
    EnemiesDatabase database = FromJson(JsonReader::ParseFile(file), file.string());
    // The origin is kept after parsing because CheckContent runs later and still has to name the
    // file.
    database.origin = file.string();
    return database;
}

// The origin is only a label for error messages here; nothing is opened.
EnemiesDatabase EnemiesDatabase::Parse(std::string_view jsonText, const std::string& origin)
{
    EnemiesDatabase database = FromJson(JsonReader::ParseText(jsonText, origin), origin);
    database.origin = origin;
    return database;
}

// Scans in list order, so the earliest of several records with one kind wins. A kind without a
// record gives null, which callers must check.
const EnemyData* EnemiesDatabase::GetEnemyData(EnemyType type) const
{
    for (const EnemyData& data : enemies) {
        if (data.type == type) {
            return &data;
        }
    }
    return nullptr;
}

// Gives the same answers as GetEnemyData by kind without a scan for each query. The values point
// into this database's vector, so the map must not outlive it.
std::unordered_map<EnemyType, const EnemyData*> EnemiesDatabase::GetEnemyDataDictionary() const
{
    std::unordered_map<EnemyType, const EnemyData*> map;
    for (const EnemyData& data : enemies) {
        // try_emplace leaves an existing entry alone; plain assignment would let the last record
        // of a kind win instead of the first.
        map.try_emplace(data.type, &data);
    }
    return map;
}

// Checks the records in order and throws at the first missing sprite or broken animator. It loads
// the animators just to see whether they load and throws the results away.
void EnemiesDatabase::CheckContent(const Engine::Render::SpriteLibrary& sprites,
                                   const std::filesystem::path& contentRoot) const
{
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const EnemyData& data = enemies[i];
        const std::string path = "enemies[" + std::to_string(i) + "]";
        const auto checkSprite = [&](const std::string& name, const std::string& field) {
            if (sprites.Find(name) == nullptr) {
                throw Engine::Core::LoadError(origin, path + "." + field, "no sprite named \"" + name + "\"");
            }
        };
        checkSprite(data.icon, "icon");
        checkSprite(data.visual.sprite, "visual.sprite");
        checkSprite(data.visual.shadow, "visual.shadow");
        try {
            // Any failure while loading is caught and rethrown under the record's path, so the
            // message says which enemy named the bad animator as well as what is wrong in it.
            Engine::Anim::AnimatorController::LoadFile((contentRoot / data.visual.animator).string(), sprites);
        } catch (const std::exception& e) {
            throw Engine::Core::LoadError(origin, path + ".visual.animator", e.what());
        }
    }
}

} // namespace Fernhollow::Enemy
