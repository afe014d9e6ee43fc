#pragma once

namespace Engine::Anim {

// What a clip curve drives on the animated object: its local transform or
// the colour of its sprite renderer. Authored as "position.x", "scale.y",
// "rotation", "color.a", …
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
};

} // namespace Engine::Anim
