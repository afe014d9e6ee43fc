#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Fernhollow::UI {

// A number beside an icon (gold, kills) that keeps the pair together as the
// number grows: the label is sized to its text and both are placed again
// around the alignment point.
class ScalingLabelBehavior : public Engine::Core::Component {
public:
    enum class AligmentType { Left = 0, Center = 1, Right = 2 };

    // Authored.
    Engine::UI::Text* label = nullptr;
    Engine::UI::Image* icon = nullptr;
    AligmentType aligment = AligmentType::Left;

    void SetAmount(std::int32_t amount);
    void RecalculatePositions();

    // The authored gap between the icon's right edge and the label's left edge.
    float Spacing() const { return spacing; }

protected:
    void Awake() override;

private:
    float spacing = 0.0f;
};

} // namespace Fernhollow::UI
