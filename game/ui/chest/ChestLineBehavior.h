#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "game/save/NameHash.h"

#include <cstdint>
#include <vector>

namespace Engine::Core {
class GameObject;
}
namespace Engine::Render {
class Sprite;
}
namespace Engine::UI {
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
namespace Fernhollow::Abilities {
class AbilityData;
}

namespace Fernhollow::UI {

// The awarded ability a chest line stops on: its icon and title.
class ChestAbilityBehavior : public Engine::Core::Component {
public:
    Engine::UI::Image* abilityIcon = nullptr;
    Engine::UI::Text* abilityDescription = nullptr;

    void Init(const Abilities::AbilityData& ability);
    void Show();
    void Hide();
};

// One slot-machine line of the chest window: it grows in, scrolls random
// ability icons from top to bottom and then stops on the awarded ability with
// a flash and a sound. Everything runs on real time (the game is paused).
class ChestLineBehavior : public Engine::Core::Component {
public:
    static constexpr std::int32_t CHEST_ABILITY_POPUP_HASH = Save::NameHash("Chest Ability Popup");
    static constexpr float GROW_SECONDS = 0.1f;
    static constexpr float SPARK_SECONDS = 0.2f;

    // Authored.
    Engine::UI::RectTransform* lineRect = nullptr;
    Engine::UI::Image* lineImage = nullptr;
    ChestAbilityBehavior* abilityPreview = nullptr;
    Engine::Core::GameObject* sparkObject = nullptr;
    // Where scrolling icons enter and leave, in the line's space.
    Engine::Core::Vector2 lineStartPosition{};
    Engine::Core::Vector2 lineEndPosition{};
    float abilitiesSpacing = 120.0f;
    float abilitiesSpeed = 1400.0f;
    // The line's icon pool (free while inactive), built with the line.
    std::vector<Engine::UI::Image*> abilityImagesPool;

    void Launch(const std::vector<Abilities::AbilityData*>& abilities, const Abilities::AbilityData& selectedAbility,
                float animationDuration, float startDelay, Engine::Core::Color color, float pitch);
    void ForceFinish();

    bool IsStopped() const { return stopped; }
    float Height() const;
    // Icons scrolling now.
    int ScrollingIcons() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetHeight(float height);
    void SpawnIcon();
    void StopScrolling();

    float lineHeight = 0.0f;
    float abilitySpawnDelay = 0.1f;
    std::vector<const Engine::Render::Sprite*> abilityIcons;
    double launchedAt = 0.0;
    float duration = 0.0f;
    float delay = 0.0f;
    double nextSpawnAt = 0.0;
    double sparkHideAt = -1.0;
    float pitch = 1.0f;
    bool stopped = true;
    bool grown = false;
};

} // namespace Fernhollow::UI
