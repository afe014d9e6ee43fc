#pragma once

#include "game/gameplay/player/CharacterVisualData.h"

#include <filesystem>
#include <string>

namespace Engine::Core {
class GameObject;
class Transform;
} // namespace Engine::Core

namespace Fernhollow::Gameplay {

// Builds the visual character of a character record:
//   <template name>      CharacterBehavior; its x scale is the facing
//     Shadow             soft ellipse on the ground, under the body
//     Body Offset        lifts the body so its feet stand on the root
//       Body             SpriteRenderer + Animator (curves move this one)
//     Center             aim point, when the record has one
class CharacterTemplates {
public:
    static constexpr int SHADOW_SORTING_ORDER = -1;
    // Above the crowd and the bosses, so the player is never lost in a swarm;
    // below enemy projectiles, which must stay visible on him.
    static constexpr int BODY_SORTING_ORDER = 10;

    // Sprites come from the render system's library (they must be loaded);
    // the animator file is read relative to contentRoot.
    static Engine::Core::GameObject* BuildCharacter(Engine::Core::Transform* parent, const std::string& name,
                                                    const CharacterVisualData& visual,
                                                    const std::filesystem::path& contentRoot);
};

} // namespace Fernhollow::Gameplay
