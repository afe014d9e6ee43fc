#pragma once

#include "engine/core/Component.h"
#include "game/localization/Strings.h"

#include <cstdint>

namespace Engine::UI {
class CanvasGroup;
class RectMask2D;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Drops {

// The XP bar of the in-game screen: a filled bar cut by a mask from the
// right, and the level label.
class ExperienceUI : public Engine::Core::Component {
public:
    static constexpr const char* LEVEL_TEXT_FORMAT = "common.level";

    // Authored.
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::RectMask2D* rectMask = nullptr;
    Engine::UI::Text* levelText = nullptr;

    // 0 = empty, 1 = full; the bar fills from the left.
    void SetProgress(float progress);
    void SetLevelText(std::int32_t levelNumber);

    static std::string FormatLevel(std::int32_t levelNumber);

protected:
    void Awake() override;
    void OnDestroy() override { language.Stop(); }

private:
    std::int32_t shownLevel = 1;
    Localization::LanguageListener language;
};

} // namespace Fernhollow::Drops
