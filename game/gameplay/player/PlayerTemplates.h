#pragma once

#include <filesystem>
#include <memory>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core

namespace Fernhollow::Gameplay {

class CameraManager;
class CharactersDatabase;
class PlayerBehavior;

// Builders the game scene uses for the player and the camera. Sprites must
// already be in the render system's library (content/sprites).
class PlayerTemplates {
public:
    // Physics layer of the player's trigger (enemies are on PlayerBehavior::ENEMY_LAYER).
    static constexpr int PLAYER_LAYER = 6;
    static constexpr float PLAYER_TRIGGER_RADIUS = 0.3f;
    static constexpr float CENTER_HEIGHT = 0.45f;
    static constexpr float DEFAULT_CAMERA_SIZE = 6.0f;
    // World sorting orders: the lit ground patch sits low, the shade covers
    // the actors, the death overlay covers everything but the fallen character.
    static constexpr int SPOTLIGHT_ORDER = -50;
    static constexpr int HEALTHBAR_ORDER = 60;
    static constexpr int SPOTLIGHT_SHADE_ORDER = 90;
    static constexpr int REVIVE_BACKGROUND_ORDER = 100;
    static constexpr int REVIVE_BOTTOM_ORDER = 101;

    // The player, its health bar, trigger, revive visuals and (when its
    // components wake) the character the characters save selects. The
    // revive burst is read from contentRoot/characters/revive_particles.json.
    static PlayerBehavior* CreatePlayer(Engine::Core::Transform* parent,
                                        std::shared_ptr<const CharactersDatabase> database,
                                        const std::filesystem::path& contentRoot);

    // The main camera (tagged "MainCamera") with its manager following
    // `target`, placed over it, and the two spotlight sprites.
    static CameraManager* CreateCamera(Engine::Core::Transform* parent, Engine::Core::Transform* target,
                                       float orthographicSize = DEFAULT_CAMERA_SIZE);
};

} // namespace Fernhollow::Gameplay
