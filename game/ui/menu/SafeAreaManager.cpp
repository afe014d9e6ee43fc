/*
 * Turns the vertical extent of the safe area into anchor fractions and writes them to the listed
 * rectangles, on Awake and on each later Apply.
 */
#include "game/ui/menu/SafeAreaManager.h"

#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"

namespace Fernhollow::Menu {

void SafeAreaManager::Awake() { Apply(); }

void SafeAreaManager::Apply()
{
    const float width = static_cast<float>(Engine::UI::Screen::Width());
    const float height = static_cast<float>(Engine::UI::Screen::Height());
    // Both anchor fractions divide by the height, so an unsized screen leaves the rectangles as
    // they were.
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    const Engine::Core::Rect area = Engine::UI::SafeArea::Get();
    // On a screen 2000 high, an area at y 100 with height 1800 gives 0.05 and 0.95.
    const Engine::Core::Vector2 anchorMin{0.0f, area.y / height};
    const Engine::Core::Vector2 anchorMax{1.0f, (area.y + area.height) / height};
    if (anchorMin.y < 0.0f || anchorMax.y < 0.0f) {
        return;
    }
    std::erase_if(screens, [](const Engine::Core::Ref<Engine::UI::RectTransform>& rect) { return !rect; });
    for (const auto& rect : screens) {
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
    }
}

} // namespace Fernhollow::Menu
