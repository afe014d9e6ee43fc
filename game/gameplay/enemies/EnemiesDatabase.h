#pragma once

#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/enemies/EnemyType.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Render {
class SpriteLibrary;
}

namespace Fernhollow::Enemy {

// Every ordinary enemy kind, loaded once from content/enemies/enemies.json:
//   { "enemies": [ {
//       "type": "Bat", "template": "Enemy/Bat", "icon": "enemies/bat",
//       "drops": [ {"dropType": "SmallGem", "chance": 90} ],
//       "speed": 1.6, "hp": 6, "damage": 4,
//       "canBeKickedBack": true, "shouldFadeIn": false,
//       "hitScaleAmount": 0.2, "hitColor": [1, 1, 1, 1],
//       "visual": { "sprite": "enemies/bat", "size": [1, 1], "bodyOffset": [0, 0.6],
//                   "animator": "anim/enemies/flap.json",
//                   "shadow": "enemies/shadow", "shadowSize": [0.7, 0.25], "shadowAlpha": 0.35,
//                   "colliderRadius": 0.3, "colliderOffset": [0, 0.5] } } ] }
// Every field is required and checked; unknown fields are errors.
class EnemiesDatabase {
public:
    static constexpr std::size_t MAX_ENEMIES = 256;

    EnemiesDatabase() = default;
    explicit EnemiesDatabase(std::vector<EnemyData> enemies) : enemies(std::move(enemies)) {}

    // Throws Engine::Core::LoadError naming the file and the field.
    static EnemiesDatabase Load(const std::filesystem::path& file);
    static EnemiesDatabase Parse(std::string_view jsonText, const std::string& origin);

    int EnemiesCount() const { return static_cast<int>(enemies.size()); }
    // The index must be valid.
    const EnemyData& GetEnemyData(int index) const { return enemies.at(static_cast<std::size_t>(index)); }
    // The first record of that kind, or none.
    const EnemyData* GetEnemyData(EnemyType type) const;
    // The first record of each kind.
    std::unordered_map<EnemyType, const EnemyData*> GetEnemyDataDictionary() const;
    const std::vector<EnemyData>& Enemies() const { return enemies; }

    // Every sprite the records name is in `sprites` and every animator loads
    // against it (paths relative to contentRoot); throws Engine::Core::LoadError naming
    // the record and the field.
    void CheckContent(const Engine::Render::SpriteLibrary& sprites, const std::filesystem::path& contentRoot) const;

private:
    std::vector<EnemyData> enemies;
    std::string origin;
};

} // namespace Fernhollow::Enemy
