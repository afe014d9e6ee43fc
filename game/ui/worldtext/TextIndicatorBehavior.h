#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Vector4.h"

#include <string>

namespace Engine::UI {
class RectTransform;
class Text;
} // namespace Engine::UI

namespace Fernhollow::UI {

// One floating number: a label whose anchors pin it to a viewport point.
class TextIndicatorBehavior : public Engine::Core::Component {
public:
    // Authored.
    Engine::UI::RectTransform* rectTransform = nullptr;
    Engine::UI::Text* textComponent = nullptr;

    void SetText(std::string text);
    // Anchor min and max at the viewport point.
    void SetAnchors(Engine::Core::Vector2 viewportPosition);
    // Anchored position, canvas units.
    void SetPosition(Engine::Core::Vector2 position);
    void SetScale(float scale);
    // (scale, rise, viewport x, viewport y).
    void SetAnimationParameters(const Engine::Render::Vector4& parameters);
    void SetAlpha(float alpha);
    // Text and outline colours; their alpha stays as SetAlpha left it.
    void SetColors(Engine::Core::Color text, Engine::Core::Color outline);
};

} // namespace Fernhollow::UI
