#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine::UI {
class Text;
}

namespace Fernhollow::UI {

// Remembers a label's authored font size, so a text that does not fit can be
// shown smaller and the next one that does at full size again.
class TextFit : public Engine::Core::Component {
public:
    // Sets the text and shrinks the font (from the authored size) until it
    // fits the label's rectangle: its width on one line, its height when it
    // wraps. Below three fifths of the size it overflows rather than shrink.
    static void Show(Engine::UI::Text* label, std::string text);

    float authoredSize = 0.0f;
};

} // namespace Fernhollow::UI
