#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Currencies {

// An icon followed by a number that stay together as the number grows: the
// label is sized to its text and both are placed again around the alignment
// point, keeping the authored gap between them.
class ScalingLabelBehavior : public Engine::Core::Component {
public:
    enum class AligmentType { Left = 0, Center = 1, Right = 2 };

    // Authored.
    Engine::UI::Text* label = nullptr;
    Engine::UI::Image* icon = nullptr;
    AligmentType aligment = AligmentType::Left;

    void SetAmount(std::int32_t amount);
    void RecalculatePositions();

    // The gap between the icon's right edge and the label's left edge, as
    // authored when the component was created.
    float Spacing() const { return spacing; }

protected:
    void Awake() override;

private:
    float spacing = 0.0f;
};

} // namespace Fernhollow::Currencies
