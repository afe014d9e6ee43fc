#pragma once

#include <filesystem>
#include <memory>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core

namespace Fernhollow::Enemy {

class DissolveSettings;
class EnemiesDatabase;
struct EnemyData;

// Builds the object tree of an enemy kind from its record:
//   <kind>      EnemyBehavior, Rigidbody2D, CircleCollider2D; layer ENEMY_LAYER;
//               its x scale is the facing, its scale the hit squash
//     Shadow        soft ellipse on the ground
//     Body Pivot    Animator; at the feet (or the hover height): the walk
//                   squashes, rocks and bobs this one
//       Body        SpriteRenderer, standing on the pivot
// The collider is solid so the crowd pushes itself apart; the player's and
// the projectiles' triggers still report touching it.
class EnemyTemplates {
public:
    static constexpr int SHADOW_SORTING_ORDER = -5;
    static constexpr int BODY_SORTING_ORDER = 0;

    // Sprites come from the render system's library (they must be loaded);
    // the animator file is read relative to contentRoot.
    static Engine::Core::GameObject* BuildEnemy(Engine::Core::Transform* parent, const EnemyData& data,
                                                std::shared_ptr<const DissolveSettings> dissolveSettings,
                                                const std::filesystem::path& contentRoot);

    // Registers one template per record under the record's template name.
    // The database must outlive every build.
    static void RegisterTemplates(std::shared_ptr<const EnemiesDatabase> database,
                                  std::shared_ptr<const DissolveSettings> dissolveSettings,
                                  const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::Enemy
