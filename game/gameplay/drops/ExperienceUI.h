#pragma once

#include "engine/core/Component.h"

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
    static constexpr const char* LEVEL_TEXT_FORMAT = "等级 {0}";

    // Authored.
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::RectMask2D* rectMask = nullptr;
    Engine::UI::Text* levelText = nullptr;

    // 0 = empty, 1 = full; the bar fills from the left.
    void SetProgress(float progress);
    void SetLevelText(std::int32_t levelNumber);

    static std::string FormatLevel(std::int32_t levelNumber);
};

} // namespace Fernhollow::Drops
