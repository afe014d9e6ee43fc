/*
 * Maps enemy kinds to names and back through one table, searched from the front, so both
 * directions agree for the listed kinds. The pool name is built on the same lookup.
 */
#include "game/gameplay/enemies/EnemyType.h"

namespace Fernhollow::Enemy {

namespace {

struct TypeName {
    EnemyType type;
    std::string_view name;
};

// Sized by ALL_ENEMY_TYPES, so the two lists must grow together: a missing row would be filled
// with type 0, which is Pumpkin, and an empty name, and ParseEnemyType("") would then return
// Pumpkin.
constexpr std::array<TypeName, ALL_ENEMY_TYPES.size()> NAMES = {{
    {EnemyType::Pumpkin, "Pumpkin"},
    {EnemyType::Bat, "Bat"},
    {EnemyType::Slime, "Slime"},
    {EnemyType::Vampire, "Vampire"},
    {EnemyType::Plant, "Plant"},
    {EnemyType::Jellyfish, "Jellyfish"},
    {EnemyType::Bug, "Bug"},
    {EnemyType::Wasp, "Wasp"},
    {EnemyType::Hand, "Hand"},
    {EnemyType::Eye, "Eye"},
    {EnemyType::FireSlime, "FireSlime"},
    {EnemyType::PurpleJellyfish, "PurpleJellyfish"},
    {EnemyType::StagBeetle, "StagBeetle"},
    {EnemyType::Shade, "Shade"},
    {EnemyType::ShadeJellyfish, "ShadeJellyfish"},
    {EnemyType::ShadeBat, "ShadeBat"},
    {EnemyType::ShadeVampire, "ShadeVampire"},
}};

} // namespace

std::string_view EnemyTypeName(EnemyType type)
{
    for (const TypeName& entry : NAMES) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    // Reached by values such as the retired 6; ParseEnemyType does not accept this text back.
    return "Unknown";
}

std::optional<EnemyType> ParseEnemyType(std::string_view name)
{
    for (const TypeName& entry : NAMES) {
        if (entry.name == name) {
            return entry.type;
        }
    }
    return std::nullopt;
}

std::string EnemyPoolName(EnemyType type) { return "Enemy " + std::string(EnemyTypeName(type)); }

} // namespace Fernhollow::Enemy
