#pragma once

#include "game/localization/Strings.h"
#include "game/ui/meta/GridItemBehavior.h"

#include <cstdint>

namespace Engine::Core {
class GameObject;
}
namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Fernhollow {
class CurrencySave;
}
namespace Fernhollow::Upgrades {
class UpgradeData;
}

namespace Fernhollow::UI {

class ScalingLabelBehavior;

// One upgrade card: icon, title, the level to buy next and a button with its
// price. The button is greyed while gold is short; once every level is bought
// the price gives way to the bought label.
class UpgradeItemBehavior : public GridItemBehavior {
public:
    static constexpr const char* LEVEL_FORMAT_KEY = "upgrade.level";
    static constexpr const char* MAX_LEVEL_TEXT_KEY = "upgrade.maxLevel";

    // Authored.
    Engine::UI::Image* iconImage = nullptr;
    Engine::UI::Text* titleLabel = nullptr;
    Engine::UI::Text* levelLabel = nullptr;
    // Not in the record's required fields: a line on what the upgrade does.
    Engine::UI::Text* descriptionLabel = nullptr;
    // What the upgrade does now and what the next level makes of it.
    Engine::UI::Text* effectLabel = nullptr;
    const Engine::Render::Sprite* enabledButtonSprite = nullptr;
    const Engine::Render::Sprite* disabledButtonSprite = nullptr;
    ScalingLabelBehavior* costLabel = nullptr;
    Engine::Core::GameObject* upgradedLabel = nullptr;

    // The first call fetches the "gold" record and follows its changes.
    void Init(const Upgrades::UpgradeData* data, int levelId);
    void RedrawVisuals();
    void RedrawButton() override;
    void UpgradeButtonClick();
    void OnGoldAmountChanged(std::int32_t amount);
    void Clear() override;

    const Upgrades::UpgradeData* Data() const { return data; }
    // Index of the next level to buy (the bought level + 1).
    int UpgradeLevelId() const { return upgradeLevelId; }
    CurrencySave* GoldCurrency() const { return goldCurrency; }

protected:
    void OnDestroy() override;
    void OnButtonClicked() override { UpgradeButtonClick(); }

private:
    const Upgrades::UpgradeData* data = nullptr;
    int upgradeLevelId = 0;
    CurrencySave* goldCurrency = nullptr;
    Engine::Core::EventToken goldToken = 0;
    Localization::LanguageListener language;
    bool initialised = false;
};

} // namespace Fernhollow::UI
