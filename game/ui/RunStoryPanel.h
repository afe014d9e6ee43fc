#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Fernhollow {
struct RunSummary;
}

namespace Fernhollow::UI {

// The story of a run on the end screens: how long it lasted, the level
// reached, the kills, the gold, and every held ability with its icon, level
// and the damage it dealt, the largest first.
class RunStoryPanel : public Engine::Core::Component {
public:
    static constexpr const char* LEVEL_FORMAT_KEY = "common.level";

    struct AbilityRow {
        Engine::Core::GameObject* root = nullptr;
        Engine::UI::Image* icon = nullptr;
        Engine::UI::Text* name = nullptr;
        Engine::UI::Text* level = nullptr;
        Engine::UI::Text* damage = nullptr;
    };

    // Authored.
    Engine::UI::Text* timeText = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* killsText = nullptr;
    Engine::UI::Text* goldText = nullptr;
    // Shown when no ability was held.
    Engine::UI::Text* emptyText = nullptr;
    std::vector<AbilityRow> rows;

    void Fill(const RunSummary& summary);

    // The level text ("common.level") with a saved level index counted from 1.
    static std::string LevelText(int levelIndex);
    // Whole points of damage, as the floating numbers show them.
    static std::string DamageText(double damage);
};

} // namespace Fernhollow::UI
