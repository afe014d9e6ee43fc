#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace Engine::Render {

struct Sprite;

// A rectangle that limits the sprites whose mask interaction is "visible
// inside": they are cut to its world rectangle (the sprite's bounds through
// the mask's transform, or a centred box of Size when it has no sprite).
// Masks draw nothing themselves.
class SpriteMask : public Core::Component {
public:
    const Sprite* GetSprite() const { return sprite; }
    void SetSprite(const Sprite* value) { sprite = value; }
    Core::Vector2 Size() const { return size; }
    void SetSize(Core::Vector2 value) { size = value; }

    // Axis-aligned world rectangle of the mask.
    Core::Rect WorldRect() const;

private:
    const Sprite* sprite = nullptr;
    Core::Vector2 size{1.0f, 1.0f};
};

} // namespace Engine::Render
